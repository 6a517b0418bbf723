#include "qa/script/script_clock.h"

#include <algorithm>
#include <cmath>

#include "foundation/network_time/network_time_manager.h"
#include "platform/base/time_span.h"
#include "platform/engine/frame_loop.h"

namespace pev {

namespace {

// Before everything else of a frame, so every reader in it sees the same instant.
constexpr int kBeforeEverything = -1000000;

}  // namespace

ScriptClock::ScriptClock(engine::FrameLoop& loop) : loop_(loop) {}

ScriptClock::~ScriptClock() {
    if (!deviceClock_) return;
    if (NetworkTimeManager* manager = NetworkTimeManager::Instance())
        manager->SetMockUtcNow(std::nullopt);
}

void ScriptClock::ApplyLeading(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (command.kind != ScriptCommand::Kind::SetClock) break;
        Set(command.utc);
        appliedLines_.insert(command.line);
    }
}

double ScriptClock::GameTime() const {
    return loop_.GetTime().realtimeSinceStartupAsDouble();
}

void ScriptClock::Set(const DateTime& utc) {
    setUtc_ = DateTime::SpecifyKind(utc, DateTimeKind::Utc);
    setAtGameTime_ = GameTime();
    if (!deviceClock_)
        deviceClock_.reset(new DeviceClockOverrideScope(DeviceClockOverrideScope::Fixed(setUtc_)));
    Apply();
}

std::optional<DateTime> ScriptClock::UtcNow() const {
    if (!deviceClock_) return std::nullopt;
    // Whole ticks of game time: a double's rounding must not move the clock backwards. The
    // clock stops at the calendar's end rather than leave it.
    const double elapsed = std::max(0.0, GameTime() - setAtGameTime_);
    const std::int64_t ticks =
        std::min<std::int64_t>(std::llround(elapsed * 1e7), DateTime::MaxTicks - setUtc_.Ticks());
    return DateTime(setUtc_.Ticks() + ticks, DateTimeKind::Utc);
}

void ScriptClock::Apply() {
    const std::optional<DateTime> now = UtcNow();
    if (!now) return;
    deviceClock_->SetUtcNow(*now);
    // The game clock reads its network time ahead of the device's once a reply came in.
    if (NetworkTimeManager* manager = NetworkTimeManager::Instance()) manager->SetMockUtcNow(*now);
}

Subscription ScriptClock::AttachTo(engine::FrameLoop& loop) {
    return loop.AddPhaseHook(
        engine::FramePhase::Input, [this] { Apply(); }, kBeforeEverything);
}

}  // namespace pev
