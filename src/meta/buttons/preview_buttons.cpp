/*
 * Turns taps in the room preview into actions on the inspected quest. Bus signals switch the room
 * tap off when an inspection starts and on again when it completes. A picked variation travels
 * from the preview controller to its room and on to the quest under inspection, while the confirm
 * hands over to the completion sequence.
 */
#include "meta/buttons/preview_buttons.h"

#include <utility>

#include "meta/room/quest_variations_controller.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void DecorationPreviewCallRaycastButtonListener::Construct(
    std::shared_ptr<ConceptPlayerInputListener> conceptPlayerInputListener,
    std::shared_ptr<di::SignalBus> signalBus) {
    _conceptPlayerInputListener = std::move(conceptPlayerInputListener);
    _signalBus = std::move(signalBus);
    // Clearing first keeps a repeated Construct from subscribing twice. Without a bus there are no
    // signals, so nothing here changes the interactable flag.
    subscriptions_.Clear();
    if (!_signalBus) return;
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(
            [this] { DisableButton(); }));
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(
            [this](const IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted&) {
                EnableButton();
            }));
}

void DecorationPreviewCallRaycastButtonListener::OnClickListener() {
    if (_conceptPlayerInputListener) _conceptPlayerInputListener->DecorationRaycastCall(true);
}

void ConceptPreviewVariationSelectButtonListener::OnClickListener() {
    ConceptController* room =
        _conceptPreviewController ? _conceptPreviewController->ConceptController() : nullptr;
    if (QuestVariationsController* quest =
            room ? room->OnInspectQuestVariationsController() : nullptr)
        quest->ChangeEnableVariationWithAnimation(index);
    // The highlight moves even when no quest is under inspection, since this step does not depend
    // on the lookup above.
    if (selectBackgroundObject)
        selectBackgroundObject->transform()->SetPosition(transform()->position());
}

void ConceptPreviewVariationSelectCompleteButtonListener::OnClickListener() {
    if (decorationPreviewCompleteSequenceController)
        decorationPreviewCompleteSequenceController->CompleteRoutine();
}

}  // namespace pev
