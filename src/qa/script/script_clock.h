#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/base/event.h"
#include "qa/script/script_command.h"

namespace pev {

namespace engine {
class FrameLoop;
}

// A script's clock: once set, the device clock and the game clock both read the set instant
// plus the game time since, so a scripted wait moves them together. Setting it again moves
// both, forwards or backwards. Game time is the frame loop's, unpaced in a scripted run.
class ScriptClock {
  public:
    explicit ScriptClock(engine::FrameLoop& loop);
    ~ScriptClock();
    ScriptClock(const ScriptClock&) = delete;
    ScriptClock& operator=(const ScriptClock&) = delete;

    // The setClock lines before any other command, so the boot already reads their time; the
    // runner then only logs them.
    void ApplyLeading(const std::vector<ScriptCommand>& commands);
    bool AppliedBefore(const ScriptCommand& command) const {
        return appliedLines_.count(command.line) != 0;
    }

    void Set(const DateTime& utc);
    // Both clocks now; none before the first Set.
    std::optional<DateTime> UtcNow() const;
    // Hands the instant of this moment to both clocks; the frame hook calls it first thing in
    // every frame.
    void Apply();

    // Keeps the clocks moving from the start of every frame.
    [[nodiscard]] Subscription AttachTo(engine::FrameLoop& loop);

  private:
    double GameTime() const;

    engine::FrameLoop& loop_;
    std::unique_ptr<DeviceClockOverrideScope> deviceClock_;
    DateTime setUtc_;
    double setAtGameTime_ = 0.0;
    std::set<int> appliedLines_;
};

}  // namespace pev
