/*
 * Wires the pass popups' buttons, price text, banner and screen sounds to the shared controllers.
 * Construct stores what injection delivers, and the later enable and click callbacks check those
 * pointers before using them, so a missing service mostly means that step is skipped. The buy
 * button has the longest path: it reports the click, arms the success handler, sets the analytics
 * parameters, checks the store, subscribes to both purchase results and only then starts the
 * purchase. The other click handlers do their reporting, if they have any, before they ask the
 * popup manager for a popup.
 */
#include "live_events/battle_pass/popups/battle_pass_buttons.h"

#include <utility>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// ---- Buy button ----

void BattlePassBuyButtonListener::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<BattlePassIAPSuccessPopupHandler> battlePassIAPSuccessPopupHandler,
    di::Optional<PopupManager> popupManager,
    di::Optional<IAPController<PlayerData>> iapController) {
    PopupManager_ = std::move(popupManager).Get();
    IAPController_ = std::move(iapController).Get();
    _battlePassController = std::move(battlePassController);
    _battlePassIAPSuccessPopupHandler = std::move(battlePassIAPSuccessPopupHandler);
    // Must stay last: SetButton returns without setting a product while _battlePassController is
    // still empty.
    SetButton();
}

void BattlePassBuyButtonListener::SetButton() {
    if (!_battlePassController) return;
    SetProduct(_battlePassController->BattlePassProductId());
}

void BattlePassBuyButtonListener::SetPriceTextViaLocalizedPrice() {
    // Without a store controller the text keeps whatever it showed before.
    if (IAPController_) SetText(IAPController_->GetProductPriceString(productID));
}

void BattlePassBuyButtonListener::OnClickListener() {
    if (!_battlePassController) {
        engine::Debug::LogError("BattlePassBuyButtonListener | No battle pass injected.");
        return;
    }
    _battlePassController->SendClickEvent();
    // Has to happen before OnPurchaseClicked: SetSource is where the handler subscribes to the
    // store's results, and a result raised earlier would pass it by.
    if (_battlePassIAPSuccessPopupHandler) _battlePassIAPSuccessPopupHandler->SetSource(_source);
    // Set before the purchase starts, so the values are in place when its events are sent. The
    // source and the step are read from the controller at the click.
    EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData(
        EventListsData::StringList{{"popup_source", _battlePassController->PopupSource()},
                                   {"FeatureType", "Default"}},
        EventListsData::LongList{{"step", _battlePassController->GetCurrentStepTemp()}},
        EventListsData::DoubleList{}));
    // A missing store controller counts the same as one that is not initialized: the player sees
    // the no-connection popup and no purchase is started.
    if (!IAPController_ || !IAPController_->IsInitialized()) {
        if (PopupManager_) PopupManager_->OpenPopup(kNoConnectionPopup, true);
        return;
    }
    // Armed for this purchase only: the pass's purchase event goes with its success.
    const std::string id = productID;
    // Both subscriptions are made before OnPurchaseClicked, so a result reported from inside that
    // call still reaches them. The id is captured by copy, which ties the callback to the product
    // of this click even if productID changes later.
    succeeded_ = IAPController_->OnPurchaseSucceededAction().Subscribe(
        [this, id](const ProductPtr& product, double, const std::string&) {
            // Compared before Disarm drops the subscription this callback belongs to. Any success
            // ends the wait: if the pass was clicked and another product succeeds first, ours is
            // false, both subscriptions go and no purchase event is sent.
            const bool ours = product && product->ProductID() == id;
            Disarm();
            if (ours && _battlePassController) _battlePassController->SendPurchaseEvent();
        });
    failed_ = IAPController_->OnPurchaseFailedAction().Subscribe(
        [this](const ProductPtr&, const std::string&, const std::string&) { Disarm(); });
    IAPController_->OnPurchaseClicked(productID);
}

// One result settles the purchase, so success and failure are dropped together. Otherwise the one
// left over would react to a later, unrelated purchase.
void BattlePassBuyButtonListener::Disarm() {
    succeeded_.Reset();
    failed_.Reset();
}

void BattlePassBuyButtonListener::OnDestroy() {
    // The callbacks hold a raw this, so they must not outlive the listener.
    Disarm();
}

// ---- Price ----

void BattlePassWritePrice::Construct(di::Optional<IAPController<PlayerData>> iapController,
                                     std::shared_ptr<BattlePassController> battlePassController) {
    _iapController = std::move(iapController).Get();
    _battlePassController = std::move(battlePassController);
}

void BattlePassWritePrice::OnEnable() {
    // If one of the three is missing, the text stays as it is. The price is asked for again at
    // each enable, so one that changed in between shows up the next time.
    if (!_text || !_iapController || !_battlePassController) return;
    _text->SetText(
        _iapController->GetProductPriceString(_battlePassController->BattlePassProductId()));
}

// ---- Banner ----

void BattlePassBannerButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<BattlePassController> battlePassController) {
    _popupManager = std::move(popupManager);
    _battlePassController = std::move(battlePassController);
}

void BattlePassBannerButtonListener::OnClickListener() {
    if (!_battlePassController || !_popupManager) return;
    // The sequence starts with this banner's source before the open event is sent, the same order
    // as in BattlePassReminderPopupUI::OnEnable.
    _battlePassController->StartEventSequence(_eventSource);
    _battlePassController->SendOpenEvent();
    // The scene is asked at the click, not at construction, so one banner class serves both inside
    // and outside a level.
    _popupManager->OpenPopup(SceneListener::IsActiveSceneGame()
                                 ? BattlePassPopupNames::PurchaseForPlayOnPopup
                                 : BattlePassPopupNames::PurchasePopup,
                             true);
}

void BattlePassBannerDestroyer::Construct(
    std::shared_ptr<BattlePassController> battlePassController) {
    _battlePassController = std::move(battlePassController);
}

void BattlePassBannerDestroyer::OnEnable() {
    if (!_battlePassController) return;
    // The subscription lasts from enable to disable. Its callback captures this, so OnDisable has
    // to drop it.
    purchased_ = _battlePassController->OnBattlePassPurchased().Subscribe(
        [this] { engine::Object::Destroy(gameObject()); });
}

void BattlePassBannerDestroyer::OnDisable() {
    purchased_.Reset();
}

// ---- Other buttons ----

void BattlePassOpenAdditivelyPurchasePopupButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<BattlePassController> battlePassController) {
    _popupManager = std::move(popupManager);
    _battlePassController = std::move(battlePassController);
}

void BattlePassOpenAdditivelyPurchasePopupButtonListener::OnClickListener() {
    // The two checks are independent, unlike the banner's: without a controller the popup still
    // opens, only the open event is left out.
    if (_battlePassController) _battlePassController->SendOpenEvent();
    if (_popupManager)
        _popupManager->OpenPopupAdditively(BattlePassPopupNames::PurchasePopup, true);
}

void BattlePassActivateButtonUI::Construct(
    std::shared_ptr<BattlePassDataModel> battlePassDataModel) {
    _battlePassDataModel = std::move(battlePassDataModel);
}

void BattlePassActivateButtonUI::OnEnable() {
    if (!_battlePassDataModel) return;
    // Read once per enable, and the two objects get opposite states from it, so the button and the
    // text are not shown together. A change of ownership while this is enabled appears at the next
    // enable.
    const bool owned = _battlePassDataModel->IsOwned();
    if (auto* button = _activateButtonObject.Get()) button->SetActive(!owned);
    if (auto* text = _activatedTextObject.Get()) text->SetActive(owned);
}

void BattlePassScreenSound::Construct(di::Optional<AudioController> audioController) {
    _audioController = std::move(audioController).Get();
}

void BattlePassScreenSound::OnEnable() {
    // The derived screen picks sound_ through the constructor. Only the pointer is kept, so it has
    // to be a string that lives as long as the screen, as the BattlePassSounds constants do.
    if (_audioController) _audioController->PlayOneShot(BattlePassSounds::kBank, sound_);
}

void BattlePassScreenInfoButtonListener::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

void BattlePassScreenInfoButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopupAdditively(BattlePassPopupNames::InfoPopup, true);
}

void BattlePassStartButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<BattlePassController> battlePassController) {
    _popupManager = std::move(popupManager);
    _battlePassController = std::move(battlePassController);
}

void BattlePassStartButtonListener::OnClickListener() {
    if (_battlePassController) _battlePassController->StartEventSequence(kSource);
    // The first name is the popup to close, the second the one to open. A missing controller does
    // not prevent the swap.
    if (_popupManager)
        _popupManager->CloseThenOpenPopup(BattlePassPopupNames::StartPopup,
                                          BattlePassPopupNames::MainPopup, true);
}

}  // namespace pev
