/*
 * Counts frame time down to each slow tick; a flag carries the tick over to LateUpdate for its
 * late half.
 */
#include "foundation/behaviours/slow_behaviour.h"

#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {

void SlowBehaviour::OnEnable() {
    if (!syncWithOthers) return;
    if (!(updatePeriod > 0.0f)) {
        // A zero or negative period cannot be phased; the component then ticks every frame.
        engine::Debug::LogWarning(
            "SlowBehaviour | updatePeriod must be positive; ticking every frame instead.", this);
        _remaining = 0.0;
        return;
    }
    const double period = updatePeriod;
    // At 7.25 s with period 2, the remainder is 1.25, leaving 0.75 to wait.
    _remaining = period - std::fmod(engine::Time::timeAsDouble(), period);
}

void SlowBehaviour::Update() {
    _remaining -= engine::Time::deltaTime();
    if (_remaining > 0.0) return;
    _lateTickDue = true;
    // Adding instead of resetting keeps the overshoot: -0.1 plus 1 gives 0.9.
    _remaining += updatePeriod;
    SlowUpdate();
}

void SlowBehaviour::LateUpdate() {
    if (!_lateTickDue) return;
    _lateTickDue = false;
    SlowLateTick();
}

}  // namespace pev
