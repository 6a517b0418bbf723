/*
 * Hides the quest pin and its green circle when a dialogue starts and decides at its end whether
 * they return. Hiding is unconditional, while showing passes a chain of checks, so a pin hidden by
 * a dialogue stays hidden when one of them fails. The circle is switched separately because it
 * also depends on the player's stars.
 */
#include "meta/buttons/pin_object_dialog_ui_controller.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "meta/dialogue/dialogue_controller.h"
#include "meta/room/quest_variations_controller.h"

namespace pev {

void PinObjectDialogUIController::Construct(di::Optional<TutorialDataModel> tutorialDataModel,
                                            di::Optional<ConceptLoader> conceptLoader,
                                            di::Optional<PlayerData> kestroPlayerData) {
    _tutorialDataModel = tutorialDataModel.Get();
    // A component is held weakly: the loader may go before this pin does.
    _conceptLoader = engine::Ref<ConceptLoader>(conceptLoader.Get().get());
    _kestroPlayerData = kestroPlayerData.Get();
}

void PinObjectDialogUIController::Start() {
    // Emptying the bag first keeps a repeated Start from handling each event twice.
    subscriptions_.Clear();
    subscriptions_.Add(
        DialogueController::OnDialogueStarted().Subscribe([this] { DisablePinObject(); }));
    subscriptions_.Add(
        DialogueController::OnDialogueEnded().Subscribe([this] { EnablePinObject(); }));
}

void PinObjectDialogUIController::DisablePinObject() {
    if (_pinObject) _pinObject->SetActive(false);
    if (_greenCircle) _greenCircle->SetActive(false);
}

void PinObjectDialogUIController::EnablePinObject() {
    if (!_tutorialDataModel || !_tutorialDataModel->HasShownGivenTutorial(kDecorationTutorial))
        return;
    if (!_conceptLoader || !_conceptLoader->IsCurrentRoomOnInspect()) return;
    if (!_questVariationsController || _questVariationsController->CurrentVariationIndex() != 0)
        return;
    if (_pinObject) _pinObject->SetActive(true);
    const Quest* quest = _questVariationsController->Quest();
    // Missing player data or a missing currency item counts as 0 stars. With 3 stars, a quest that
    // needs 3 shows the circle and one that needs 4 does not.
    std::int64_t stars = 0;
    if (_kestroPlayerData) {
        if (auto item = _kestroPlayerData->ConsumableData().Item(ConsumableNames::MetaCurrency))
            stars = item->Amount();
    }
    if (_greenCircle) _greenCircle->SetActive(quest && stars >= quest->RequiredStar);
}

}  // namespace pev
