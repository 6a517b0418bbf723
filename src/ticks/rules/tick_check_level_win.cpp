/*
 * Compares goals and time once per pass and asks the looper for at most one ending, finishing
 * without waiting a frame.
 */
#include "ticks/rules/tick_check_level_win.h"

#include <utility>

namespace pev {

void TickCheckLevelWin::Construct(
    engine::Ref<GameLooperManager> gameLooperManager, std::shared_ptr<GoalManager> goalManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    GameLooperManager_ = gameLooperManager;
    _goalManager = std::move(goalManager);
    _levelEndData = levelEndData.Get();
}

bool TickCheckLevelWin::IsLevelComplete() const {
    return _goalManager->CheckLevelGoalsFinished();
}

engine::Routine TickCheckLevelWin::Tick() {
    // If the last goal is finished and IsLevelTimeEnded is also true, this branch is taken and the
    // lose request is skipped.
    if (IsLevelComplete()) {
        GameLooperManager_->StartWinActions();
    } else if (_levelEndData->Data->IsLevelTimeEnded) {
        GameLooperManager_->StartLoseActions();
    }
    co_return;
}

}  // namespace pev
