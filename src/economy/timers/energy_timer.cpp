/*
 * Supplies the numbers behind the lives' countdown: count and time from the display copy, the cap
 * from the saved model. ConsumableTimerBase asks for them at start, on data changes, on resume and
 * when the time runs out.
 */
#include "economy/timers/energy_timer.h"

#include "economy/life/life_controller.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

void EnergyTimer::GetValues() {
    if (!PlayerData) return;
    const auto& display = PlayerData->ConsumableData();
    const auto energy = display.Item(ConsumableNames::Energy);
    _consumableCount = energy ? energy->Amount() : 0;
    const auto unlimited = display.Item(ConsumableNames::UnlimitedEnergy);
    if (unlimited && ConsumableItemExtensions::HasUnlimited(*unlimited)) {
        _remainingTime = ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(*unlimited);
    } else if (_lifeController) {
        _remainingTime = _lifeController->GetLifeCooldownDuration(*PlayerData);
    } else {
        // A negative time makes the base's SlowUpdate return at once, and CheckAndStartCounter
        // shows the count instead.
        _remainingTime = -1;
    }
    const auto saved =
        _playerData ? _playerData->ConsumableData().Item(ConsumableNames::Energy) : nullptr;
    _fullCount = saved ? saved->MaxCount() : 0;
}

}  // namespace pev
