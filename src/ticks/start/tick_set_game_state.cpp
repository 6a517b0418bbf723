/*
 * Applies the configured state to both the state manager and the level-end record.
 */
#include "ticks/start/tick_set_game_state.h"

namespace pev {

void TickSetGameState::Construct(
    engine::Ref<GameStateManager> gameStateManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _gameStateManager = gameStateManager;
    _levelEndDataCarrier = levelEndData.Get();
}

engine::Routine TickSetGameState::Tick() {
    _gameStateManager->SetGameState(StateToSet);
    // Needs a record already in the carrier, so a record tick has to run before this one.
    _levelEndDataCarrier->Data->GameState = StateToSet;
    co_return;
}

}  // namespace pev
