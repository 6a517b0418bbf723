/*
 * Runs one dialogue as a step of a sequence chain, from the check that there is something to play
 * to the report that the step is over. Construct has to supply the collaborators before
 * StartElementSequence runs; without a checker or popup manager the step reports no action.
 */
#include "meta/dialogue/dialogue_sequence_element.h"

#include <utility>

#include "meta/dialogue/dialogue_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void DialogueSequenceElement::Construct(std::shared_ptr<DialogueChecker> dialogueChecker,
                                        std::shared_ptr<PopupManager> popupManager,
                                        engine::Ref<ConceptLoader> conceptLoader) {
    _dialogueChecker = std::move(dialogueChecker);
    _popupManager = std::move(popupManager);
    _conceptLoader = conceptLoader;
}

void DialogueSequenceElement::StartElementSequence() {
    // With no room loaded both numbers fall back to 0, so the key "0.0" is checked.
    const ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    const std::int32_t conceptIndex = room ? room->ConceptIndex() : 0;
    const std::int32_t sequenceIndex = room ? room->LastCompletedQuestIndex() : 0;
    if (!_popupManager || !_dialogueChecker ||
        !_dialogueChecker->IsDialogueExists(conceptIndex, sequenceIndex)) {
        engine::Debug::LogWarning(
            Format(DialogueController::kNoDialogue, conceptIndex, sequenceIndex), this);
        OnSequenceElementNoAction();
        return;
    }
    // Without the screen no close would ever come, and the chain would wait for good.
    if (!_popupManager->GetPopupWithGiveName(DialogueController::kScreenName)) {
        engine::Debug::LogError(kNoScreen, this);
        OnSequenceElementNoAction();
        return;
    }
    // Subscribed before opening, so a close raised while the popup opens is not missed.
    _popupClosed =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    _popupManager->OpenPopup(DialogueController::kScreenName, false);
}

// The event also reports other popups, hence the comparison with the dialogue screen.
void DialogueSequenceElement::OnPopupClosed(Popup* popup) {
    if (!popup || !_popupManager ||
        popup != _popupManager->GetPopupWithGiveName(DialogueController::kScreenName))
        return;
    // Dropped before completion is reported, so a later close of the screen cannot complete this
    // step twice.
    _popupClosed = {};
    OnSequenceElementCompleted();
}

}  // namespace pev
