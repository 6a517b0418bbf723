/*
 * Switches a button and its sprite together from disabled to enabled, skipping whichever of the
 * two is unset.
 */
#include "gameplay/topbar/tutorial_continue_button_controller.h"

#include "platform/engine/debug.h"

namespace pev {

void TutorialContinueButtonController::Start() {
    if (continueButton) continueButton->SetInteractable(false);
    if (continueButtonImage) continueButtonImage->SetSprite(continueButtonGreyImage.Get());
}

// A looping animation may call this on each round: the state stays the same and only the log line
// repeats.
void TutorialContinueButtonController::EnableContinueButton() {
    if (continueButton) continueButton->SetInteractable(true);
    if (continueButtonImage) continueButtonImage->SetSprite(continueButtonGreenImage.Get());
    engine::Debug::Log(kEnabledLog);
}

void TutorialContinueButtonController::OnContinueButtonClicked() {
    engine::Debug::Log(kClickedLog);
}

}  // namespace pev
