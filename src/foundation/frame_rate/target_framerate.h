#pragma once

namespace pev {

// The engine's target frame rate, set on the running frame loop.
class TargetFramerate {
  public:
    // False (with a logged error) when no frame loop is running.
    static bool Set(int framesPerSecond);
    // The running loop's target, or -1 without one.
    static int Get();
};

}  // namespace pev
