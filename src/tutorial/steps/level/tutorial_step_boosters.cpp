/*
 * Finds booster buttons for the steps that switch them, and runs the step that shows a popup until
 * a booster is used. That step opens the popup, adds its content, waits for
 * PevSignalBoosterSelected, then closes the popup and reports its finish. The wait ends through
 * isTutorialStepFinished, which the signal handler sets by calling CloseTutorialStep, so a call to
 * that method from elsewhere ends it the same way.
 */
#include "tutorial/steps/level/tutorial_step_boosters.h"

#include <string>

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/level/tutorial_step_level_ui.h"
#include "ui/popup/popup.h"

namespace pev {

void LogNoBoosterSignalBus() {
    engine::Debug::LogError(
        "TutorialStepEnableBoosterButton | No signal bus; nothing was switched.");
}

// Number 3 gives FreezeUI, for example. A number outside 1 to 4, a missing bar and an unset view
// all give null with a warning.
BottomBoosterUI* BoosterButtonView(const std::shared_ptr<TutorialReferences>& references,
                                   int number) {
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    GameBottomBarUI* bar = game ? game->GameBottomBarUI.Get() : nullptr;
    BottomBoosterUI* view = nullptr;
    if (bar) {
        switch (number) {
            case 1:
                view = bar->UndoUI.Get();
                break;
            case 2:
                view = bar->MagnetUI.Get();
                break;
            case 3:
                view = bar->FreezeUI.Get();
                break;
            case 4:
                view = bar->MixUI.Get();
                break;
            default:
                break;
        }
    }
    if (!view) {
        engine::Debug::LogWarning("Tutorial booster step | No button for booster " +
                                  std::to_string(number) + " here.");
    }
    return view;
}

// Accepts null, so the result of BoosterButtonView can be passed straight in.
void RestoreBoosterButtonColors(BottomBoosterUI* view) {
    if (view) RestoreTutorialFocusColors(view->gameObject());
}

namespace {

// Waits for a close routine, or one frame when the manager refused the request.
engine::Routine AwaitClose(engine::Coroutine closing) {
    if (closing) {
        co_yield closing;
    } else {
        co_yield nullptr;
    }
}

}  // namespace

engine::Routine TutorialStepPressBoosterButtonAndOpenPopup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    RaiseStepStarted();
    isTutorialStepFinished = false;
    if (!references || !references->popupManager || !references->signalBus) {
        engine::Debug::LogError(std::string(kTypeName) +
                                " | No popup manager or signal bus; the step is skipped.");
        // Raised on the skip path too, so the start is matched by a finish on both ways out.
        RaiseStepFinished();
        co_return;
    }
    PopupManager& popups = *references->popupManager;
    if (engine::Coroutine opening = popups.OpenPopup(tutorialPopup.Get(), openBackground))
        co_yield opening;
    if (popupContent) {
        engine::Transform* parent = popups.ActivePopupSubContainerInScene();
        if (parent && references->instantiator) {
            references->instantiator->InstantiatePrefab(*popupContent, parent);
        } else {
            engine::Debug::LogWarning(kNoSubContainerLog);
        }
    }
    // Made after the opening has been waited for, so a booster selected before this point does not
    // end the step.
    Subscription used = references->signalBus->Subscribe<PevSignalBoosterSelected>(
        [this](const PevSignalBoosterSelected&) { CloseTutorialStep(); });
    co_yield UntilStepFinished();
    used.Reset();
    // Yielding the close holds back the finish report until the popup's close routine is done.
    if (tutorialPopup) co_yield AwaitClose(popups.ClosePopup(tutorialPopup->name(), false));
    RaiseStepFinished();
}

}  // namespace pev
