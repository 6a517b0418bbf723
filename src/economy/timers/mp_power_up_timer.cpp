/*
 * Feeds the countdown of the pre-level power-ups and reports whether any are in stock. Whenever
 * the base raises its values event, SwitchState sends the result of CheckCount to the timer's own
 * state event.
 */
#include "economy/timers/mp_power_up_timer.h"

#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

bool MPPowerUpTimer::CheckCount() const {
    const auto item = PlayerData ? PlayerData->ConsumableData().Item(countName_) : nullptr;
    return item && item->Amount() > 0;
}

void MPPowerUpTimer::Start() {
    // Must come before the base's Start, which already raises this event when no time is left;
    // subscribing later would miss that first state.
    switchStateSubscription_ = ShouldValuesUpdate().Subscribe([this] { SwitchState(); });
    ConsumableTimerBase<pev::PlayerData>::Start();
}

void MPPowerUpTimer::OnDestroy() {
    switchStateSubscription_.Reset();
    ConsumableTimerBase<pev::PlayerData>::OnDestroy();
}

void MPPowerUpTimer::GetValues() {
    if (!PlayerData) return;
    const auto& display = PlayerData->ConsumableData();
    const auto count = display.Item(countName_);
    _consumableCount = count ? count->Amount() : 0;
    const auto unlimited = display.Item(unlimitedName_);
    // With no unlimited item the time is 0, so the next SlowUpdate re-reads the values and its
    // decrement then leaves -1, which rests the ticking until the values are read again.
    _remainingTime =
        unlimited ? ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(*unlimited) : 0;
}

MPPowerUp1Timer::MPPowerUp1Timer()
    : MPPowerUpTimer(ConsumableNames::MPPowerUp1, ConsumableNames::MPPowerUpUnlimited1) {}
MPPowerUp2Timer::MPPowerUp2Timer()
    : MPPowerUpTimer(ConsumableNames::MPPowerUp2, ConsumableNames::MPPowerUpUnlimited2) {}
MPPowerUp3Timer::MPPowerUp3Timer()
    : MPPowerUpTimer(ConsumableNames::MPPowerUp3, ConsumableNames::MPPowerUpUnlimited3) {}

}  // namespace pev
