#pragma once

#include <memory>

#include "gameplay/goals/goal_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"

namespace pev {

// One goal counter per goal item of the level.
class TickSpawnLevelGoals : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<GoalManager> goalManager);

    std::shared_ptr<GoalManager> _goalManager;
};

}  // namespace pev
