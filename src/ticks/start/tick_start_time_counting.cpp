/*
 * Tells the injected top bar to begin its countdown; the tick itself does not wait for time to
 * pass.
 */
#include "ticks/start/tick_start_time_counting.h"

#include <utility>

namespace pev {

void TickStartTimeCounting::Constructor(std::shared_ptr<GameTopBar> gameTopBar) {
    _gameTopBar = std::move(gameTopBar);
}

engine::Routine TickStartTimeCounting::Tick() {
    _gameTopBar->StartTimeCounting();
    co_return;
}

}  // namespace pev
