/*
 * Turns board input off in each pass that finds the time ended or the goals finished.
 */
#include "ticks/rules/tick_try_disable_input.h"

#include <utility>

namespace pev {

void TickTryDisableInput::Construct(
    engine::Ref<InputManager> inputManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<GoalManager> goalManager) {
    _inputManager = inputManager;
    _levelEndDataVared3A = levelEndData.Get();
    _goalManager = std::move(goalManager);
}

engine::Routine TickTryDisableInput::Tick() {
    // The two tests are independent, so one pass may call DisableInput twice, and later passes
    // call it again while either condition holds.
    if (_levelEndDataVared3A->Data->IsLevelTimeEnded) _inputManager->DisableInput();
    if (_goalManager->CheckLevelGoalsFinished()) _inputManager->DisableInput();
    co_return;
}

}  // namespace pev
