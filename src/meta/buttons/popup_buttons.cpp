/*
 * Click handlers for popups around a room: moving on when stars are short, closing a tutorial
 * step, and taking or closing a photo. Each handler tests its references before using them, so an
 * unset one costs only the step that needs it. The continue button alone needs a coroutine,
 * because its second step has to wait for the first.
 */
#include "meta/buttons/popup_buttons.h"

#include <utility>

namespace pev {
namespace {

// Runs on the app-wide runner and holds its own services: the button's view is gone once
// the popup has closed.
engine::Routine CloseThenOpenLevelPlay(std::shared_ptr<PopupManager> popupManager,
                                       std::shared_ptr<ILevelPlayOpener> levelPlayOpener) {
    engine::Coroutine close = popupManager->ClosePopup(general_popups::kNotEnoughStar, false);
    // Yielding the close holds the opener back until the popup has gone. With no opener bound, the
    // popup just closes.
    co_yield close;
    if (levelPlayOpener) levelPlayOpener->TryOpenLevelPlay();
}

}  // namespace

void NotEnoughContinueButtonListener::Construct(std::shared_ptr<PopupManager> popupManager,
                                                engine::Ref<CoroutineRunner> routineRunner,
                                                di::Optional<ILevelPlayOpener> levelPlayOpener) {
    _popupManager = std::move(popupManager);
    _routineRunner = routineRunner;
    _levelPlayOpener = std::move(levelPlayOpener).Get();
}

void NotEnoughContinueButtonListener::OnClickListener() {
    if (!_popupManager || !_routineRunner) return;
    _routineRunner->TryStartCoroutine(CloseThenOpenLevelPlay(_popupManager, _levelPlayOpener));
}

void DecorationTutorialStepButtonListener::OnClickListener() {
    if (_popupManager && tutorialStepPopup)
        _popupManager->ClosePopup(tutorialStepPopup.Get(), false);
}

void AreaCompletedTakePhotoButtonListener::OnClickListener() {
    if (_animator) _animator->SetTrigger(kTakePhotoTrigger);
}

void AreaCompletedClosePhotoButtonListener::OnClickListener() {
    if (_animator) _animator->SetEnabled(false);
    if (_tapToContinueText) _tapToContinueText->SetActive(false);
    if (_background) _background->SetActive(false);
    // The base handler does the closing, so it runs after the screen's own parts are switched off.
    CloseButtonListener::OnClickListener();
}

}  // namespace pev
