/*
 * Handles taps on power-up buttons, which step a state context on the same object, and on tutorial
 * gift buttons, which add one unit to the saved consumables.
 */
#include "boosters/power_up_buttons/booster_box_listeners.h"

#include "foundation/player_data/consumable_item.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void BoosterBoxButtonListener::Start() {
    _context = gameObject()->GetComponent<PowerUpUIStateContext>();
    if (_context) _context->Tap();
}

void BoosterBoxButtonListener::OnClickListener() {
    if (!_context) return;
    _context->Tap();
    // The state is read after the step, so the tap that brings the button to Plus also opens the
    // popup.
    if (_context->CurrentState() == _context->plusState && _popupManager && buyBoosterPopup) {
        _popupManager->OpenPopup(buyBoosterPopup.Get(), true);
    }
}

void BoosterBoxTutorialGiftListener::OnClickListener() {
    if (!_playerData) return;
    ConsumableData gift;
    gift.ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableName(), 1, ConsumableItem::kNoCap));
    _playerData->ConsumableData().Add(gift);
}

}  // namespace pev
