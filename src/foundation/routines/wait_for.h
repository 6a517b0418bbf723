#pragma once

#include <map>
#include <memory>

#include "platform/engine/routine.h"

namespace pev {

// Shared wait objects for routines, so that waiting for common durations or for the end of
// the frame does not create a wait object each time. One object serves any number of
// routines at once. Main thread only.
class WaitFor {
  public:
    // One end-of-frame wait for every routine.
    static const std::shared_ptr<engine::WaitForEndOfFrame>& EndOfFrame();
    static const std::shared_ptr<engine::WaitForFixedUpdate>& FixedUpdate();

    // A scaled-time wait of `seconds`, or null for zero and negative durations (a routine
    // that yields null resumes on the next frame). Durations that are multiples of 0.125,
    // 0.1 or 0.01 (by the engine's float comparison) are cached by their exact value; any
    // other duration gets a new object on each call.
    static std::shared_ptr<engine::WaitForSeconds> Seconds(float seconds);
    // A wait of a whole number of seconds drawn from [min, max) by the engine's generator.
    static std::shared_ptr<engine::WaitForSeconds> Seconds(int min, int max);

    static void ClearCache();
    // The cached waits by their exact duration.
    static const std::map<float, std::shared_ptr<engine::WaitForSeconds>>& WaitCache();

  private:
    static bool IsMultipleOf(float n, float multipleOf);
};

}  // namespace pev
