/*
 * Drives the buttons around the remove-ads offers. The buy button shows a price, passes its
 * product's id to the store controller and then waits for the controller's success or failure
 * event, which it filters down to its own product. Success leads through the purchase-complete
 * popup to the retry popup, failure to the failed popup. The other two listeners just open a
 * popup.
 */
#include "purchases/remove_ads/remove_ads_buttons.h"

#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void RemoveAdsBuyButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<IAPController<PlayerData>> iapController) {
    _popupManager = std::move(popupManager);
    _iapController = std::move(iapController);
}

// The price is chosen once: the store's own price string if the store is initialized by now,
// otherwise the product's default price in kDefaultPriceFormat. Without a label or a product the
// text stays as it was.
void RemoveAdsBuyButtonListener::Awake() {
    AbstractButtonListener::Awake();
    _priceText =
        engine::Ref<engine::Text>(gameObject()->GetComponentInChildren<engine::Text>(true));
    auto* text = _priceText.Get();
    auto* product = removeAdsProduct.Get();
    if (!text || !product) return;
    if (_iapController && _iapController->IsInitialized())
        text->SetText(_iapController->GetProductPriceString(*product));
    else
        text->SetText(Format(kDefaultPriceFormat, product->DefaultPrice()));
}

// Both events report purchases of any product, hence the check in the handlers. The handlers use
// this, so OnDestroy has to reset the subscriptions.
void RemoveAdsBuyButtonListener::Subscribe() {
    if (!_iapController) return;
    _succeeded = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr& product, double, const std::string&) {
            OnPurchaseSucceeded(product);
        });
    _failed = _iapController->OnPurchaseFailedAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr& product, const std::string&,
               const std::string&) { OnPurchaseFailed(product); });
}

// From creation to destruction, not only while shown: the processing popup hides this one
// while the store works, and the answer comes in meanwhile.
void RemoveAdsBuyButtonListener::Start() {
    Subscribe();
}

void RemoveAdsBuyButtonListener::OnDestroy() {
    _succeeded.Reset();
    _failed.Reset();
}

void RemoveAdsBuyButtonListener::OnClickListener() {
    auto* product = removeAdsProduct.Get();
    if (!_iapController || !product) return;
    // By id, so the store controller sells its catalogue's own product.
    _iapController->OnPurchaseClicked(product->ProductID());
}

// The store may report its catalogue's object rather than the one set on this button, so an equal
// id counts as well as the same pointer. If either product is missing, the answer is no.
bool RemoveAdsBuyButtonListener::IsOwnProduct(const IAPControllerBase::ProductPtr& product) const {
    const auto* own = removeAdsProduct.Get();
    if (!product || !own) return false;
    return product.get() == own || product->ProductID() == own->ProductID();
}

void RemoveAdsBuyButtonListener::OnPurchaseSucceeded(const IAPControllerBase::ProductPtr& product) {
    if (!IsOwnProduct(product) || !_popupManager) return;
    // The handler owns its subscription and ends it itself: this button goes with its popup
    // before the purchase-complete popup is closed.
    auto closed = std::make_shared<Subscription>();
    // Weak, because the handler is kept by the manager's own event; a shared pointer in it would
    // make the manager keep itself alive.
    std::weak_ptr<PopupManager> manager = _popupManager;
    engine::Ref<Popup> completePopup = purchaseCompletedPopup;
    // Decided before the popups change: with an asset set, the closed popup is compared by
    // pointer, otherwise by name.
    const bool byAsset = completePopup.Get() != nullptr;
    *closed = _popupManager->PopupClosed().Subscribe(
        [closed, manager, completePopup, byAsset](Popup* popup) {
            if (!popup) return;
            const bool isComplete =
                byAsset ? popup == completePopup.Get() : popup->name() == kPurchaseCompletePopup;
            // Other popups closing, including the remove-ads popup itself, leave the handler
            // waiting.
            if (!isComplete) return;
            auto keep = closed;
            keep->Reset();
            if (auto popups = manager.lock()) popups->OpenPopup(kRetryPopup, true);
        });
    // Comes after the subscription, so that the handler is already listening when the
    // purchase-complete popup opens and closes.
    _popupManager->CloseThenOpenPopup(kRemoveAdsPopup, kPurchaseCompletePopup, true);
}

// The error is logged even without a popup manager; only the popup depends on it.
void RemoveAdsBuyButtonListener::OnPurchaseFailed(const IAPControllerBase::ProductPtr& product) {
    if (!IsOwnProduct(product)) return;
    engine::Debug::LogError(kPurchaseFailed);
    if (_popupManager) _popupManager->OpenPopup(kFailedPopup, true);
}

void RemoveAdsCloseButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(kRetryPopup, true);
}

void RemoveAdsCampaignButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(kCampaignPopup, true);
}

}  // namespace pev
