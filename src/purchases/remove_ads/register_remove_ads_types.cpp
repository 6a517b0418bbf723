/*
 * Ties the remove-ads classes to the names under which templates and assets refer to them. Each
 * registration pairs a type name with field names and member pointers, so that values from data
 * land in the right members. What the objects get at run time, such as the popup manager or their
 * purchase subscriptions, is left out here.
 */
#include "purchases/remove_ads/register_remove_ads_types.h"

#include "platform/di/injectable_registry.h"
#include "purchases/remove_ads/remove_ads_buttons.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"
#include "purchases/remove_ads/remove_ads_campaign_views.h"
#include "purchases/remove_ads/tick_remove_ads.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// The compiler checks the member pointers but not the strings. When a member is renamed in C++,
// its string has to stay as existing data spells it, or that data no longer matches the field.
void RegisterRemoveAdsTypes() {
    di::RegisterComponent<TickRemoveAds>("TickRemoveAds")
        .Field("RemoveAdsPopup", &TickRemoveAds::RemoveAdsPopup)
        .Field("MaxCampaignLevel", &TickRemoveAds::MaxCampaignLevel);
    // _button is inherited from a base class, and each listener that uses it names it in its own
    // registration.
    di::RegisterComponent<RemoveAdsBuyButtonListener>("RemoveAdsBuyButtonListener")
        .Field("_button", &RemoveAdsBuyButtonListener::_button)
        .Field("removeAdsProduct", &RemoveAdsBuyButtonListener::removeAdsProduct)
        .Field("purchaseCompletedPopup", &RemoveAdsBuyButtonListener::purchaseCompletedPopup);
    di::RegisterComponent<RemoveAdsCloseButtonListener>("RemoveAdsCloseButtonListener")
        .Field("_button", &RemoveAdsCloseButtonListener::_button);
    di::RegisterComponent<RemoveAdsCampaignButtonListener>("RemoveAdsCampaignButtonListener")
        .Field("_button", &RemoveAdsCampaignButtonListener::_button);

    // A data asset rather than a component, as the class derives from DataAsset. Both lists are
    // read with the campaign stage as index, so their entries must be in the same order.
    di::RegisterDataAsset<RemoveAdsCampaignData>("RemoveAdsCampaignData")
        .Field("removeAdsProducts", &RemoveAdsCampaignData::removeAdsProducts)
        .Field("removeAdsPopup", &RemoveAdsCampaignData::removeAdsPopup);
    di::RegisterComponent<RemoveAdsCampaignUI>("RemoveAdsCampaignUI")
        .Field("dataHelper", &RemoveAdsCampaignUI::dataHelper)
        .Field("headerText", &RemoveAdsCampaignUI::headerText)
        .Field("packageImage", &RemoveAdsCampaignUI::packageImage)
        .Field("badgeObject", &RemoveAdsCampaignUI::badgeObject)
        .Field("badgeText", &RemoveAdsCampaignUI::badgeText)
        .Field("_buyButton", &RemoveAdsCampaignUI::_buyButton);
    // LastCampaignIndex has to agree with the stage clock's kLastCampaignIndex, which is 3: the
    // popup hides its countdown by this value, while the clock stops by its own constant.
    di::RegisterComponent<RemoveAdsCampaignPopupController>("RemoveAdsCampaignPopupController")
        .Field("LastCampaignIndex", &RemoveAdsCampaignPopupController::LastCampaignIndex)
        .Field("inAppPackageUI", &RemoveAdsCampaignPopupController::inAppPackageUI)
        .Field("timer", &RemoveAdsCampaignPopupController::timer)
        .Field("timerGO", &RemoveAdsCampaignPopupController::timerGO)
        .Field("popupInstantiate", &RemoveAdsCampaignPopupController::popupInstantiate);
    di::RegisterComponent<RemoveAdsCampaignBuyButtonListener>("RemoveAdsCampaignBuyButtonListener")
        .Field("_button", &RemoveAdsCampaignBuyButtonListener::_button)
        .Field("priceText", &RemoveAdsCampaignBuyButtonListener::priceText)
        .Field("_removeAdsCampaignPopupController",
               &RemoveAdsCampaignBuyButtonListener::_removeAdsCampaignPopupController);
    di::RegisterComponent<RemoveAdsCampaignMapButtonController>(
        "RemoveAdsCampaignMapButtonController")
        .Field("MaxCampaignLevel", &RemoveAdsCampaignMapButtonController::MaxCampaignLevel)
        .Field("mapButton", &RemoveAdsCampaignMapButtonController::mapButton);
    // FirstCampaignIndex is compared with the seconds left, not with a stage.
    di::RegisterComponent<RemoveAdsCampaignButtonTimer>("RemoveAdsCampaignButtonTimer")
        .Field("LastCampaignIndex", &RemoveAdsCampaignButtonTimer::LastCampaignIndex)
        .Field("FirstCampaignIndex", &RemoveAdsCampaignButtonTimer::FirstCampaignIndex)
        .Field("timeGroup", &RemoveAdsCampaignButtonTimer::timeGroup)
        .Field("timerText", &RemoveAdsCampaignButtonTimer::timerText);
}

}  // namespace pev
