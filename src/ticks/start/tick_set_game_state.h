#pragma once

#include <memory>

#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Asks the state manager for `StateToSet` (it ignores an unchanged state and any change after
// Win) and writes the state into the record in any case.
class TickSetGameState : public TickBase {
  public:
    // Editor-set.
    GameState StateToSet = GameState::Play;

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<GameStateManager> gameStateManager,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    engine::Ref<GameStateManager> _gameStateManager;
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
};

}  // namespace pev
