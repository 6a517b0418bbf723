#pragma once

#include <memory>

#include "gameplay/board/input_manager.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Locks the board's input once the time is up or every goal is done; it never unlocks.
class TickTryDisableInput : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<InputManager> inputManager,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<GoalManager> goalManager);

    engine::Ref<InputManager> _inputManager;
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
    std::shared_ptr<GoalManager> _goalManager;
};

}  // namespace pev
