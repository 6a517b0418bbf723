#pragma once

namespace pev {

// The time left to one registered interaction, and whether the watchdog may drop it.
struct TimerData {
    float InteractionTimer = 0.0f;
    bool CanBeBypassed = false;

    TimerData() = default;
    TimerData(float interactionTimer, bool canBeBypassed)
        : InteractionTimer(interactionTimer), CanBeBypassed(canBeBypassed) {}
};

}  // namespace pev
