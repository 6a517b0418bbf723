/*
 * Opens the popup by name and ends in the same step.
 */
#include "ticks/start/tick_open_game_lite_open_game_popup.h"

namespace pev {

engine::Routine TickOpenGameLiteOpenGamePopup::Tick() {
    _popupManager->OpenPopup(kPopupName, true);
    co_return;
}

}  // namespace pev
