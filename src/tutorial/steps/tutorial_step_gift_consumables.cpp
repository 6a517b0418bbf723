/*
 * Hands consumables to the player once per key, as long as the shown-tutorials list holds that
 * key. Loading turns the edited lists into the gift; when a step is reached, its routine passes a
 * gift and a key to GiveOnce, which checks the list, adds to the saved consumables and records the
 * key. Both routines end without waiting.
 */
#include "tutorial/steps/tutorial_step_gift_consumables.h"

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/debug.h"
#include "tutorial/definitions/tutorial_references.h"

namespace pev {

void TutorialStepGiftConsumables::OnLoaded() {
    if (giftNames.size() != giftAmounts.size())
        engine::Debug::LogError("Tutorial gift " + uniqueStepKey +
                                ": names and amounts differ in length; the shorter list holds");
    // Cleared first, so that a second load rebuilds the gift instead of doubling it.
    ToGift.ConsumableItems.clear();
    // Three names with two amounts give two items; the third name is dropped.
    for (std::size_t i = 0; i < giftNames.size() && i < giftAmounts.size(); ++i)
        ToGift.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>(giftNames[i], giftAmounts[i]));
}

bool GiveOnce(TutorialReferences* references, const std::string& key, const ConsumableData& gift) {
    // Leaving here records no key, so a later run can still give the gift.
    if (!references || !references->TutorialDataModel || !references->playerData) {
        engine::Debug::LogError("Tutorial gift " + key +
                                ": no shown-tutorials list or consumables; nothing given");
        return false;
    }
    if (references->TutorialDataModel->HasShownGivenTutorial(key)) return false;
    // Caps hold item by item; the model saves itself on the change.
    references->playerData->ConsumableData().Add(gift);
    references->TutorialDataModel->ShownTutorialsAdd(key);
    return true;
}

engine::Routine TutorialStepGiftConsumables::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    GiveOnce(references.get(), uniqueStepKey, ToGift);
    co_return;
}

engine::Routine TutorialStepGivePowerUps::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ConsumableData powerUps;
    for (const char* name :
         {ConsumableNames::MPPowerUp1, ConsumableNames::MPPowerUp3, ConsumableNames::MPPowerUp2})
        powerUps.ConsumableItems.push_back(std::make_shared<ConsumableItem>(name, 1));
    // One key covers all three items.
    GiveOnce(references.get(), GiftedPowerUpsKey, powerUps);
    co_return;
}

}  // namespace pev
