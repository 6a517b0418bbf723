/*
 * Has the injected top bar load its level data, in one call that the tick does not wait on.
 */
#include "ticks/start/tick_set_game_top_bar_ui_data.h"

#include <utility>

namespace pev {

void TickSetGameTopBarUIData::Construct(std::shared_ptr<GameTopBar> gameTopBar) {
    _gameTopBar = std::move(gameTopBar);
}

engine::Routine TickSetGameTopBarUIData::Tick() {
    _gameTopBar->SetUIData();
    co_return;
}

}  // namespace pev
