/*
 * Sets a reward icon's picture and amount, stops its floating items, and builds the test that
 * recognises the path popup.
 */
#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"

#include <utility>

#include "economy/inout/items/consumable_item_in_out.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup.h"

namespace pev {

std::function<bool(const Popup&)> EnchantedPathPopupCloses(
    std::shared_ptr<EnchantedPathController> enchantedPathController) {
    // The test shares ownership of the controller, so it can outlive the view that asked for it;
    // without a controller it matches no popup.
    return [controller = std::move(enchantedPathController)](const Popup& popup) {
        return controller && popup.name() == controller->PopupName();
    };
}

void EnchantedPathRewardIcon::SetAmountText(const std::string& amount) {
    if (_amountText) _amountText->SetText("+" + amount);
}

void EnchantedPathRewardIcon::SetPowerUpIcon(engine::Sprite* sprite) {
    if (_image) _image->SetSprite(sprite);
}

void EnchantedPathRewardIcon::KillInOut() {
    if (!floatInOutController) return;
    for (auto& item : floatInOutController->ConsumableItemInOuts)
        if (item) item->KillInOut();
    // Emptied after the kills, so a repeated call finds nothing to end.
    floatInOutController->ConsumableItemInOuts.clear();
}

}  // namespace pev
