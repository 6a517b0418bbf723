#pragma once

#include <memory>

#include "gameplay/goals/goal_manager.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Asks for the win chain when every goal is done, else for the lose chain when the time has
// run out. The win is tested first: the last goal in the pass of the time-out still wins.
class TickCheckLevelWin : public TickBase {
  public:
    engine::Routine Tick() override;

    // Every goal counter finished; also true for a level without goals.
    bool IsLevelComplete() const;

  protected:
    engine::Ref<GameLooperManager> GameLooperManager_;
    std::shared_ptr<GoalManager> _goalManager;
    std::shared_ptr<LevelEndCarrier> _levelEndData;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<GameLooperManager> gameLooperManager,
                   std::shared_ptr<GoalManager> goalManager,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);
};

}  // namespace pev
