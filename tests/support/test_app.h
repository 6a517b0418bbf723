#pragma once

#include <functional>
#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"

namespace pev::test {

// A frame loop on a manual clock, made current for the test's life (the previous loop is
// restored afterwards). Time moves only through these calls, so waits are deterministic:
// each frame first advances the clock by `dt` (firing standard-task timers that fall due),
// then runs one whole frame. The maximum delta is lifted so that scaled time follows the
// given deltas exactly.
class TestApp {
  public:
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    explicit TestApp(double defaultDelta = kDefaultDelta);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    engine::FrameLoop& Loop() { return *loop_; }
    engine::ManualClock& Clock() { return *clock_; }
    engine::FrameTime& Time() { return loop_->GetTime(); }
    double DefaultDelta() const { return defaultDelta_; }

    void RunFrame() { RunFrame(defaultDelta_); }
    void RunFrame(double dt);
    void RunFrames(int frames) { RunFrames(frames, defaultDelta_); }
    void RunFrames(int frames, double dt);
    // Enough frames of `dt` for the clock to move on by `seconds` (at least one when
    // seconds > 0).
    void RunSeconds(double seconds) { RunSeconds(seconds, defaultDelta_); }
    void RunSeconds(double seconds, double dt);
    // Runs frames until `done` holds or `maxFrames` have run; checks before each frame.
    // Returns whether `done` held at the end.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        return RunUntil(done, maxFrames, defaultDelta_);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double dt);
    // Runs frames that move no time until `done` holds, for work that ends on worker
    // threads (file and catalogue reads): a loaded machine must not turn into a failed
    // test. Gives up after `realSeconds` of wall-clock time.
    bool SettleUntil(const std::function<bool()>& done, double realSeconds = 60.0);
    // Moves real time without running a frame (timers fire, nothing else runs).
    void AdvanceClock(double seconds) { clock_->Advance(seconds); }

  private:
    engine::FrameLoop* previous_;
    double defaultDelta_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::FrameLoop> loop_;
};

}  // namespace pev::test
