#include "boosters/power_up_buttons/power_up_types.h"

#include "foundation/player_data/consumable_item_extensions.h"

namespace pev {

std::int64_t PowerUpBase::GetBoosterCount() {
    if (!playerData) return 0;
    auto item = playerData->ConsumableData().Item(PowerUpName());
    return item ? item->Amount() : 0;
}

bool PowerUpBase::IsBoosterLocked() {
    const int level = coreDataModel ? coreDataModel->CurrentLevel() : 0;
    return level < GetBoosterOpenLevel();
}

bool PowerUpBase::IsHaveUnlimitedBooster() {
    if (!playerData) return false;
    auto item = playerData->ConsumableData().Item(PowerUpUnlimitedName());
    return item && item->IsUnlimited() && ConsumableItemExtensions::HasUnlimited(*item);
}

void PowerUpBase::IsUnlimitedFinished() {
    if (CheckUnlimitedToOther) CheckUnlimitedToOther(GetBoosterCount() > 0);
}

void TimedPowerUp::Start() {
    wasUnlimited_ = IsHaveUnlimitedBooster();
    if (auto* t = Timer()) {
        timerUpdate_ = t->ShouldValuesUpdate().Subscribe([this] { OnTimerUpdate(); });
    }
}

void TimedPowerUp::OnTimerUpdate() {
    const bool unlimited = IsHaveUnlimitedBooster();
    const bool justEnded = wasUnlimited_ && !unlimited;
    wasUnlimited_ = unlimited;
    if (justEnded) IsUnlimitedFinished();
}

}  // namespace pev
