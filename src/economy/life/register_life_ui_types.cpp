/*
 * Ties the life UI components to the names that editor data goes by. Each block registers one
 * type, then pairs a field name with the C++ member that receives its value. Nothing is created
 * and no game state is read here.
 */
#include "economy/life/register_life_ui_types.h"

#include "economy/life/life_shop_popup_ui.h"
#include "economy/life/life_top_bar_ui.h"
#include "economy/life/rewarded_ad_life_shop_button.h"
#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterLifeUiTypes() {
    // The string and the member pointer are independent: a member can be renamed in C++ while its
    // string stays as the data spells it.
    di::RegisterComponent<LifeTopBarUI>("LifeTopBarUI")
        .Field("lifeImage", &LifeTopBarUI::lifeImage)
        .Field("lifeCountText", &LifeTopBarUI::lifeCountText)
        .Field("plusButton", &LifeTopBarUI::plusButton)
        .Field("button", &LifeTopBarUI::button)
        .Field("singleLifeIcon", &LifeTopBarUI::singleLifeIcon)
        .Field("unlimitedLifeIcon", &LifeTopBarUI::unlimitedLifeIcon)
        .Field("_energyTimer", &LifeTopBarUI::_energyTimer);
    // _button is inherited from AbstractButtonListener; the listener declares no editor field of
    // its own.
    di::RegisterComponent<LifeBarButtonListener>("LifeBarButtonListener")
        .Field("_button", &LifeBarButtonListener::_button);
    using Shop = LifeShopPopupUI;
    di::RegisterComponent<Shop>("LifeShopPopupUI")
        .Field("singleLifeSprite", &Shop::singleLifeSprite)
        .Field("unlimitedLifeSprite", &Shop::unlimitedLifeSprite)
        .Field("videoRewardButton", &Shop::videoRewardButton)
        .Field("greyVideoRewardButton", &Shop::greyVideoRewardButton)
        .Field("lifeIconImage", &Shop::lifeIconImage)
        .Field("lifeCountText", &Shop::lifeCountText)
        .Field("defaultTInOutController", &Shop::defaultTInOutController);
    // _rewardedAdLifeShop is not listed because it arrives by injection through Construct, not
    // from the editor.
    di::RegisterComponent<RewardedAdLifeShopButton>("RewardedAdLifeShopButton")
        .Field("_rewardedAdTag", &RewardedAdLifeShopButton::_rewardedAdTag)
        .Field("rewardedButtonController", &RewardedAdLifeShopButton::rewardedButtonController);
}

}  // namespace pev
