/*
 * Holds the decoration tutorial at points where the player has to act. Two steps wait for the
 * inspection signal on the bus: they clear a flag, subscribe, and yield until the handler sets it.
 * The third opens a popup, waits for the tap on it and closes it again, using the popup manager
 * instead of the bus. When the bus or the manager is missing, the step logs an error and ends,
 * because nothing could end its wait.
 */
#include "tutorial/steps/map/tutorial_step_decoration_waits.h"

#include <string>

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "startup/signals/meta_signals.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/views/tutorial_popup_parts.h"

namespace pev {

namespace {

bool HasSignalBus(const TutorialReferences* references, const char* step) {
    if (references && references->signalBus) return true;
    engine::Debug::LogError(std::string(step) + " | No signal bus; the step is skipped.");
    return false;
}

}  // namespace

engine::Routine TutorialStepWaitDecorationOnInspectFinished::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    isTutorialStepFinished = false;
    if (!HasSignalBus(references.get(), kTypeName)) co_return;
    Subscription inspected =
        references->signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>(
            [this] { isTutorialStepFinished = true; });
    co_yield UntilStepFinished();
    inspected.Reset();
}

engine::Routine TutorialStepListenDecorationQuestCompletedEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    // This wait has its own flag, so setting isTutorialStepFinished does not end it.
    _isCanContinue = false;
    if (!HasSignalBus(references.get(), kTypeName)) co_return;
    Subscription completed =
        references->signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>(
            [this] { _isCanContinue = true; });
    co_yield engine::WaitUntil([this] { return _isCanContinue; });
    completed.Reset();
}

engine::Routine TutorialStepPressMetaQuestsButtonAndOpenPopup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    RaiseStepStarted();
    isTutorialStepFinished = false;
    if (!references || !references->popupManager) {
        engine::Debug::LogError(std::string(kTypeName) +
                                " | No popup manager; the step is skipped.");
        co_return;
    }
    PopupManager& popups = *references->popupManager;
    // An empty coroutine leaves nothing to wait for, and the step goes straight on to look for the
    // tap part.
    if (engine::Coroutine opening = popups.OpenPopup(tutorialPopup.Get(), openBackground))
        co_yield opening;
    if (auto* tapToContinue = GetTutorialPopupUI(tutorialPopup.Get())) {
        // Hands this step to the popup part so that a tap can end the wait below through
        // CloseTutorialStep, which sets isTutorialStepFinished.
        tapToContinue->BindCloseFunction(*this);
    } else {
        engine::Debug::LogError(kNoTapToContinueLog);
        // With no tap part, nothing would end the wait. Setting the flag here lets
        // UntilStepFinished pass, so the popup is still closed below instead of staying open.
        isTutorialStepFinished = true;
    }
    co_yield UntilStepFinished();
    // The popup is closed by its name, which can only be read when the reference is set.
    if (tutorialPopup) {
        if (engine::Coroutine closing = popups.ClosePopup(tutorialPopup->name(), false)) {
            co_yield closing;
        } else {
            // Refused (not on top): logged by the manager; go on next frame.
            co_yield nullptr;
        }
    }
    RaiseStepFinished();
}

}  // namespace pev
