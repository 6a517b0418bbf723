/*
 * Carries out the events of two area screens: revealing a button, closing the motto screen,
 * playing sounds and removing the popup background. Both controllers reveal their button through
 * the shared Show. An unset button, or no popup manager in ClosePopup, is logged; the photo
 * controller passes over a missing manager or audio controller silently.
 */
#include "ui/views/area_completed_animators.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// An unset button is reported with the name of the owner's object, which tells which screen needs
// its reference filled in; the call then returns normally and later events still run.
void Show(const engine::Ref<engine::Button>& button, const char* what, engine::Component& owner) {
    if (!button) {
        engine::Debug::LogError(std::string(what) + " of '" + owner.gameObject()->name() +
                                "' is not set");
        return;
    }
    button->gameObject()->SetActive(true);
}

}  // namespace

void AreaCompletedAnimatorController::ClosePopup() {
    if (!_popupManager) {
        engine::Debug::LogError("AreaCompletedAnimatorController | no popup manager to close " +
                                std::string(kMottoScreen));
        return;
    }
    _popupManager->ClosePopup(kMottoScreen, false);
}

void AreaCompletedAnimatorController::OpenTakePhotoButton() {
    Show(_takePhotoButton, "The take-photo button", *this);
}

void AreaCompletedPhotoAnimatorController::Construct(
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<AudioController> audioController) {
    _popupManager = std::move(popupManager);
    _audioController = std::move(audioController);
}

void AreaCompletedPhotoAnimatorController::OnEnable() {
    // Started at each enabling, so the background is removed every time the screen is shown and
    // not just the first time.
    StartCoroutine(CloseBackgroundNextFrame());
}

engine::Routine AreaCompletedPhotoAnimatorController::CloseBackgroundNextFrame() {
    // The popup manager opens the background with the screen; it goes once that is done.
    co_yield nullptr;
    // The manager is looked up after the wait, so what counts is whether Construct has supplied it
    // by the time the routine resumes.
    if (_popupManager) _popupManager->CloseBackground();
}

void AreaCompletedPhotoAnimatorController::EnableTapToContinueButton() {
    Show(_tapToContinueButton, "The tap-to-continue button", *this);
}

void AreaCompletedPhotoAnimatorController::TriggerCameraSound() {
    if (_audioController) _audioController->PlayOneShot("UISounds", "cameraSound");
}

void AreaCompletedPhotoAnimatorController::TriggerTapeStickSound() {
    if (_audioController) _audioController->PlayOneShot("UISounds", "tapeStickSound");
}

}  // namespace pev
