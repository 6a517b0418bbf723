/*
 * Answers a pre-level button's questions about stock, lock and unlimited time from the saved
 * models, and reports the end of an unlimited period. The two descriptor families share the free
 * functions and the watch, and differ in where they get their consumable names. Start hands the
 * watch a timer and two callbacks that lead back to the descriptor.
 */
#include "boosters/power_up_buttons/power_up_types.h"

#include "foundation/player_data/consumable_item_extensions.h"

namespace pev {

namespace power_up_answers {

// A missing model and an unknown item both count as 0 units.
std::int64_t Count(const PlayerData* data, const std::string& name) {
    if (!data) return 0;
    auto item = data->ConsumableData().Item(name);
    return item ? item->Amount() : 0;
}

bool Locked(const CoreDataModel* core, std::int32_t openLevel) {
    // Without a core model the level counts as 0. For an opening level of 7, level 6 is locked and
    // level 7 is open.
    const int level = core ? core->CurrentLevel() : 0;
    return level < openLevel;
}

bool Unlimited(const PlayerData* data, const std::string& unlimitedName) {
    if (!data) return false;
    auto item = data->ConsumableData().Item(unlimitedName);
    return item && item->IsUnlimited() && ConsumableItemExtensions::HasUnlimited(*item);
}

}  // namespace power_up_answers

void UnlimitedEndWatch::Watch(MPPowerUpTimer* timer, std::function<bool()> isUnlimited,
                              std::function<void()> finished) {
    // Read before the callback is moved into the subscription, and it must be callable even when
    // there is no timer. A period already running at this point can thus be seen to end at the
    // first update.
    wasUnlimited_ = isUnlimited();
    if (!timer) return;
    update_ = timer->ShouldValuesUpdate().Subscribe(
        [this, isUnlimited = std::move(isUnlimited), finished = std::move(finished)] {
            const bool unlimited = isUnlimited();
            const bool justEnded = wasUnlimited_ && !unlimited;
            // Stored before finished() runs, so a nested update would not report the same end
            // again. Readings of true, true, false, false call finished() once, at the third.
            wasUnlimited_ = unlimited;
            if (justEnded) finished();
        });
}

std::int64_t PowerUpBase::GetBoosterCount() {
    // The name is asked through a virtual call, so a subclass that overrides it, such as
    // RocketPowerUp, counts its own item.
    return power_up_answers::Count(playerData.get(), PowerUpName());
}

bool PowerUpBase::IsBoosterLocked() {
    return power_up_answers::Locked(coreDataModel.get(), GetBoosterOpenLevel());
}

bool PowerUpBase::IsHaveUnlimitedBooster() {
    return power_up_answers::Unlimited(playerData.get(), PowerUpUnlimitedName());
}

void TimedPowerUp::Start() {
    watch_.Watch(
        Timer(), [this] { return IsHaveUnlimitedBooster(); }, [this] { IsUnlimitedFinished(); });
}

std::int64_t Match3PowerUpType::GetBoosterCount() {
    return power_up_answers::Count(playerData.get(), name_);
}

bool Match3PowerUpType::IsBoosterLocked() {
    return power_up_answers::Locked(coreDataModel.get(), GetBoosterOpenLevel());
}

bool Match3PowerUpType::IsHaveUnlimitedBooster() {
    return power_up_answers::Unlimited(playerData.get(), unlimitedName_);
}

void Match3PowerUpType::Start() {
    // Both callbacks capture this, which is why OnDestroy resets the watch.
    watch_.Watch(
        Timer(), [this] { return IsHaveUnlimitedBooster(); }, [this] { IsUnlimitedFinished(); });
}

}  // namespace pev
