/*
 * Gives the player the decoration tutorial's stars once, with the shown-tutorials list as the
 * record. The step checks that list, commits the gift to the player's consumables, adds it to the
 * display copy and records the key last. A refused commit ends the step before the display copy or
 * the key is touched.
 */
#include "tutorial/steps/map/tutorial_step_give_lotus.h"

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

// Builds a new item on each call, so the committed gift and the one added to the display copy do
// not share a ConsumableItem.
ConsumableData TutorialStepGiveLotus::Gift() {
    ConsumableData gift;
    gift.ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::MetaCurrency, kStars, -1));
    return gift;
}

engine::Routine TutorialStepGiveLotus::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    if (!references || !references->TutorialDataModel || !references->playerData) {
        engine::Debug::LogError(std::string(kTypeName) +
                                " | No shown-tutorials list or consumables; nothing given.");
        co_return;
    }
    if (references->TutorialDataModel->HasShownGivenTutorial(GiftedPowerUpsKey)) co_return;
    if (!Transaction<ConsumableData>(references->playerData->ConsumableData())
             .AddThenCommit(Gift())) {
        engine::Debug::LogWarning(kRefusedLog);
        co_return;
    }
    // The display copy follows at once: no flight shows this gift.
    if (auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
        game && game->UIPlayerData)
        game->UIPlayerData->ConsumableData().Add(Gift());
    references->TutorialDataModel->ShownTutorialsAdd(GiftedPowerUpsKey);
}

}  // namespace pev
