/*
 * Gives the step's items through a transaction and remembers that in the preferences, under a
 * prefix plus the step's key. OnLoaded builds `ToGift` from the edited lists, and Run then commits
 * it.
 */
#include "tutorial/tutorial_step_gift_consumables.h"

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

void TutorialStepGiftConsumables::OnLoaded() {
    if (giftNames.size() != giftAmounts.size())
        engine::Debug::LogError("Tutorial gift " + uniqueStepKey +
                                ": names and amounts differ in length; the shorter list holds");
    ToGift.ConsumableItems.clear();
    for (std::size_t i = 0; i < giftNames.size() && i < giftAmounts.size(); ++i)
        ToGift.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>(giftNames[i], giftAmounts[i]));
}

bool TutorialStepGiftConsumables::AlreadyGiven() const {
    // A missing entry reads as 0, and values other than 1 also count as not given.
    return engine::Preferences::GetInt(std::string(kKeyPrefix) + uniqueStepKey, 0) == 1;
}

bool TutorialStepGiftConsumables::Run(PlayerData& playerData) {
    if (AlreadyGiven()) return false;
    if (!Transaction<ConsumableData>(playerData.ConsumableData()).AddThenCommit(ToGift)) {
        engine::Debug::LogError("Tutorial gift refused: " + uniqueStepKey);
        return false;
    }
    // Written only after the commit went through, so a refused gift can be tried again.
    engine::Preferences::SetInt(std::string(kKeyPrefix) + uniqueStepKey, 1);
    return true;
}

}  // namespace pev
