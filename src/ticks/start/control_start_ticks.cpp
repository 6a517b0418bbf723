/*
 * Hands control to the player at level start by enabling board input and by signalling the booster
 * and settings buttons. Both kinds of tick first ask the tutorial controller whether a hard
 * multi-step tutorial is due. Input is held back only for the level-1 tutorial, the enabling of
 * buttons for any hard one. The button ticks share one Tick() and differ only in the signal their
 * FireSignal() sends.
 */
#include "ticks/start/control_start_ticks.h"

#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/level/i_can_spawn_power_ups.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// The generic bottom-booster contract; only its type names the signal here.
class IGPBoosterBase;

namespace {

// The controller is optional; without one the answer is null, which callers read as no hard
// tutorial due.
const ITutorialDefinition* DueHardTutorial(ITutorialController* controller) {
    return controller ? controller->WillShowTutorial(TutorialKind::MultiStepsHard) : nullptr;
}

}  // namespace

void TickEnableInput::Construct(std::shared_ptr<InputManager> inputManager,
                                di::Optional<ITutorialController> tutorialController) {
    _inputManager = std::move(inputManager);
    if (tutorialController) _tutorialController = std::move(tutorialController).Get();
}

engine::Routine TickEnableInput::Tick() {
    const ITutorialDefinition* hard = DueHardTutorial(_tutorialController.get());
    // An unset asset, or one that is not an ITutorialDefinition, gives null here, and input is
    // then enabled.
    const auto* level1 = dynamic_cast<const ITutorialDefinition*>(level1Tutorial.Get());
    // Definitions are matched by name, not by address, so a different hard tutorial does not hold
    // input back.
    const bool level1HardDue =
        hard != nullptr && level1 != nullptr && hard->TutorialName() == level1->TutorialName();
    if (!level1HardDue) _inputManager->EnableInput();
    co_return;
}

void TickEnableButtonsBase::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                      di::Optional<ITutorialController> tutorialControllerBase,
                                      std::shared_ptr<ICanSpawnPowerUps> canSpawnPowerUps) {
    _signalBus = std::move(signalBus);
    if (tutorialControllerBase) _tutorialController = std::move(tutorialControllerBase).Get();
    _canSpawnPowerUps = std::move(canSpawnPowerUps);
}

engine::Routine TickEnableButtonsBase::Tick() {
    // A due hard tutorial ends the run with no signal at all. With enable false, both this test
    // and the wait below are skipped, so a disabling signal goes out at once.
    if (enable && DueHardTutorial(_tutorialController.get()) != nullptr) co_return;
    while (enable && _canSpawnPowerUps->IsSpawningPowerUps()) co_yield nullptr;
    // The wait rereads enable each frame and FireSignal() reads it once more, so clearing it
    // during the wait ends the wait and sends false.
    FireSignal();
}

void TickEnableBoosterButtons::FireSignal() {
    // IGPBoosterBase is only declared in this file; it serves as a template argument that selects
    // the signal type, so no definition is needed.
    _signalBus->Fire(SignalEnableBoosterButton<IGPBoosterBase>{enable});
}

void TickEnableSettingsButton::FireSignal() {
    _signalBus->Fire(SignalEnableSettingsButton{enable});
}

}  // namespace pev
