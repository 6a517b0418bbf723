/*
 * Opens, awaits and closes tutorial popups through the popup manager held by the references. The
 * steps are coroutines: those that wait for a popup subscribe to the manager's PopupClosed event,
 * let the callback set a flag and yield until that flag is true. A missing manager is logged and
 * ends the step, so it does not hold up the tutorial.
 */
#include "tutorial/steps/tutorial_step_popups.h"

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "startup/signals/gameplay_signals.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/views/tutorial_popup_parts.h"

namespace pev {

namespace {

// A true result also proves that `references` is not null, which is why the callers use it
// unchecked afterwards.
bool HasPopupManager(const TutorialReferences* references, const char* step) {
    if (references && references->popupManager) return true;
    engine::Debug::LogError(std::string(step) + " | No popup manager; the step is skipped.");
    return false;
}

// Waits for a close routine, or one frame when the manager refused the request.
engine::Routine AwaitClose(engine::Coroutine closing) {
    if (closing) {
        co_yield closing;
    } else {
        co_yield nullptr;
    }
}

}  // namespace

engine::Routine TutorialStepOpenPopup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    if (firesTutorialShow_ && references && references->signalBus)
        references->signalBus->Fire(SignalOnTutorialShow{});
    RaiseStepStarted();
    isTutorialStepFinished = false;
    if (!HasPopupManager(references.get(), kTypeName)) co_return;
    PopupManager& popups = *references->popupManager;
    // The opening animation is not waited for: the routine runs on the manager's runner.
    if (openAdditive) {
        static_cast<void>(popups.OpenPopupAdditively(popupToOpen.Get(), openBackground));
    } else {
        static_cast<void>(popups.OpenPopup(popupToOpen.Get(), openBackground));
    }
    if (!tutorialContentTemplate) co_return;
    // The content goes under the parent marked inside the popup if there is one, else under the
    // sub-container; with neither, the step ends without placing content.
    engine::Transform* parent = nullptr;
    if (engine::GameObject* view = popups.ActivePopupObjectInScene()) {
        if (auto* referencer = view->GetComponentInChildren<TutorialPopupContentParentReferencer>())
            parent = referencer->transform();
    }
    if (!parent) parent = popups.ActivePopupSubContainerInScene();
    if (!parent || !references->instantiator) {
        engine::Debug::LogError(std::string(kTypeName) +
                                " | No open popup to hold the tutorial content.");
        co_return;
    }
    references->instantiator->InstantiatePrefab(*tutorialContentTemplate, parent);
}

engine::Routine TutorialStepWaitForButtonsPressedAndClosePopup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    BeginWaiting();
    if (!HasPopupManager(references.get(), kTypeName)) co_return;
    // Kept for comparison: the callback matches the address and does not read the popup, which is
    // closing by then.
    const Popup* bound = references->popupManager->ActivePopup();
    Subscription closedUnpressed;
    if (auto* continueButtons = GetTutorialPopupUI(bound)) {
        continueButtons->BindCloseFunction(*this);
        // A popup that closes on its own takes its buttons with it; waiting on would hold
        // the tutorial for ever.
        closedUnpressed =
            references->popupManager->PopupClosed().Subscribe([this, bound](Popup* closed) {
                // Closings of other popups are ignored, and so is this one's once the step has
                // been finished, since that is the normal path and needs no warning.
                if (closed != bound || isTutorialStepFinished) return;
                engine::Debug::LogWarning(kClosedUnpressedLog);
                isTutorialStepFinished = true;
            });
    } else {
        engine::Debug::LogError(kNoContinueButtonsLog);
        // Setting the flag lets the wait below pass, so `popupToClose` is still closed and the
        // finish is still raised.
        isTutorialStepFinished = true;
    }
    co_yield UntilStepFinished();
    // Unsubscribed before the close below, so the step's own request cannot come back as an
    // unpressed close.
    closedUnpressed.Reset();
    if (popupToClose)
        co_yield AwaitClose(references->popupManager->ClosePopup(popupToClose->name()));
    RaiseStepFinished();
}

engine::Routine TutorialStepWaitForPopupClose::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    // Cleared before subscribing, so a close seen in an earlier run cannot end this one.
    _popupClosed = false;
    if (!HasPopupManager(references.get(), kTypeName)) co_return;
    const Popup* awaited = tutorialPopup.Get();
    Subscription closed =
        references->popupManager->PopupClosed().Subscribe([this, awaited](Popup* p) {
            // The null test keeps a closing reported without a popup from matching an unset
            // `tutorialPopup`.
            if (p != nullptr && p == awaited) _popupClosed = true;
        });
    co_yield engine::WaitUntil([this] { return _popupClosed; });
    closed.Reset();
}

engine::Routine TutorialStepClosePopup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    if (!HasPopupManager(references.get(), kTypeName)) co_return;
    co_yield AwaitClose(references->popupManager->ClosePopup(popup.Get(), false));
}

}  // namespace pev
