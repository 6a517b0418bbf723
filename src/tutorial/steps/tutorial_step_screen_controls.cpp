/*
 * Switches parts of the screen without waiting: four steps send a signal on the bus and leave the
 * effect to its listeners, while the input step calls the board's input manager directly. No step
 * checks that anything changed. A missing bus or board input is logged and passed over, so the
 * tutorial goes on.
 */
#include "tutorial/steps/tutorial_step_screen_controls.h"

#include <string>

#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

namespace {

template <class Signal>
void FireOnBus(const TutorialReferences* references, const Signal& signal, const char* step) {
    if (references && references->signalBus) {
        references->signalBus->Fire(signal);
        return;
    }
    engine::Debug::LogError(std::string(step) + " | No signal bus; nothing was switched.");
}

}  // namespace

engine::Routine TutorialStepEnableSettingsButton::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    FireOnBus(references.get(), SignalEnableSettingsButton{enable}, kTypeName);
    // With nothing to wait for, this co_return is what makes the function a coroutine at all;
    // without it the body would have to return a Routine itself.
    co_return;
}

engine::Routine TutorialStepFireFocusEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    FireOnBus(references.get(), IFocusOnTutorialBalls::Focus{}, kTypeName);
    co_return;
}

engine::Routine TutorialStepFireClearFocusEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    FireOnBus(references.get(), IFocusOnTutorialBalls::ClearFocus{}, kTypeName);
    co_return;
}

engine::Routine TutorialStepDarkenSettingsButton::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    FireOnBus(references.get(), IEnableButtonsEvent::DarkenSettingsButton{darken}, kTypeName);
    co_return;
}

engine::Routine TutorialStepBlockGameInput::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    // The cast gives null both for null references and for references of another type, so one test
    // covers a scene without a board.
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    if (!game || !game->InputManager) {
        engine::Debug::LogWarning(kNoBoardLog);
        co_return;
    }
    if (blockInput) {
        game->InputManager->DisableInput();
    } else {
        game->InputManager->EnableInput();
    }
    co_return;
}

}  // namespace pev
