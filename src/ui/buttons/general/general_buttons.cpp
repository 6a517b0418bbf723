/*
 * Reacts to clicks that close or open popups, lead to the shop or rate the game. Injection fills
 * the services first, and each click handler tests the ones it calls, so a missing service turns
 * its step into a no-op. The rating handler is the longest path: it lights stars, may open the
 * store page, closes its popup and stores the rating.
 */
#include "ui/buttons/general/general_buttons.h"

#include <algorithm>

#include "foundation/device/app_variables.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

void CloseButtonListener::OnClickListener() {
    if (!_popupManager || !popup) return;
    _popupManager->ClosePopup(popup.Get(), false);
}

void CloseThenOpenButtonListener::OnClickListener() {
    if (!_popupManager) return;
    _popupManager->CloseThenOpenPopup(_willClosePopup.Get(), _willOpenPopup.Get(), true);
}

void PrePlayCloseButtonListener::Construct(
    di::Optional<IRewardedAdsRemoteConfigManager> rewardedAds,
    std::shared_ptr<PopupManager> popupManager) {
    _rewardedAds = std::move(rewardedAds).Get();
    _popupManager = std::move(popupManager);
}

// The popup stays open when there is no current entry or the entry forbids closing. With no popup
// reference of its own, this button closes whichever popup is active.
void PrePlayCloseButtonListener::OnClickListener() {
    if (!_rewardedAds || !_popupManager) return;
    const auto* entry = _rewardedAds->CurrentEntry();
    if (!entry || !entry->PrePlayCanClose) return;
    if (Popup* active = _popupManager->ActivePopup()) _popupManager->ClosePopup(active, false);
}

void CoinBarButtonListener::Construct(engine::Ref<SliderMenuController> slider,
                                      di::Optional<IStoreOpenEventSender> storeOpenEventSender) {
    sliderMenuController = slider;
    _storeOpenEventSender = std::move(storeOpenEventSender).Get();
}

// The two steps are independent: without a pager the store event is still sent, and without a
// sender the page still slides.
void CoinBarButtonListener::OnClickListener() {
    if (sliderMenuController) sliderMenuController->SlideScreen(0);
    if (_storeOpenEventSender)
        _storeOpenEventSender->SendStoreOpenEvent(IStoreOpenEventSender::kStoreClick);
}

void CoinBarGameSceneButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopupAdditively(general_popups::kInApp, true);
}

void StarBarButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(general_popups::kNotEnoughStar, true);
}

void NoConnectionPopupButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->ClosePopup(general_popups::kNoConnection, false);
}

void RateUsOpenShopButtonListener::Construct(
    di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
        attribution,
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PopupManager> popupManager) {
    _attribution = std::move(attribution).Get();
    _coreDataModel = std::move(coreDataModel);
    _popupManager = std::move(popupManager);
}

void RateUsOpenShopButtonListener::OnClickListener() {
    // Bounded by the list as well as by the rating, so the loop cannot run past the end: a rate of
    // 5 with 3 star objects lights 3.
    const std::size_t shown = std::min<std::size_t>(rate, starObjects.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (starObjects[i]) starObjects[i]->SetActive(true);
    }
    // A rate of 4 or less skips the token and the store page but still closes the popup and stores
    // the rating.
    if (rate >= 5) {
        if (_attribution)
            _attribution->SendEvent(EventData(_attribution->TokenCollection().RateUs));
        engine::Application::OpenURL(AppVariables::MarketUri());
    }
    if (_popupManager) _popupManager->ClosePopup(general_popups::kRateUs, false);
    // RateUs::CanShowRateUs refuses once the stored rating is above 0, so this is what ends
    // further offers.
    if (_coreDataModel) _coreDataModel->SetRatingByUser(rate);
}

}  // namespace pev
