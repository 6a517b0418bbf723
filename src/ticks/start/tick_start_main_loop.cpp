/*
 * Kicks off the looper's main loop and ends at once.
 */
#include "ticks/start/tick_start_main_loop.h"

#include <utility>

namespace pev {

void TickStartMainLoop::Construct(engine::Ref<GameLooperManager> gameLooperManager) {
    _gameLooperManager = std::move(gameLooperManager);
}

engine::Routine TickStartMainLoop::Tick() {
    // An empty reference skips the start instead of being dereferenced.
    if (GameLooperManager* looper = _gameLooperManager.Get()) looper->StartMainGameLoop();
    co_return;
}

}  // namespace pev
