/*
 * Passes the screen fitting to the injected area controller in one synchronous call, so the tick
 * finishes without yielding a frame.
 */
#include "ticks/start/tick_fix_gameplay_area.h"

#include <utility>

namespace pev {

void TickFixGameplayArea::Constructor(
    std::shared_ptr<GameplayAreaController> gameplayAreaController) {
    _gameplayAreaController = std::move(gameplayAreaController);
}

engine::Routine TickFixGameplayArea::Tick() {
    _gameplayAreaController->FixGameplayArea();
    co_return;
}

}  // namespace pev
