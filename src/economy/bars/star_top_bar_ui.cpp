/*
 * Switches the star bar's plus button and writes each new amount at once, where the coin bar
 * counts up to it.
 */
#include "economy/bars/star_top_bar_ui.h"

#include "platform/engine/game_object.h"

namespace pev {

void StarTopBarUI::OpenPlusButton() {
    if (plusButton) plusButton->gameObject()->SetActive(true);
}

void StarTopBarUI::ClosePlusButton() {
    if (plusButton) plusButton->gameObject()->SetActive(false);
}

void StarTopBarUI::UpdateCountText(ConsumableItem& newData, const ConsumableItem&) {
    SetCount(newData.Amount());
}

}  // namespace pev
