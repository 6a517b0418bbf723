/*
 * Turns clicks on offer buttons into purchases, claims and popup openings. The offer handlers ask
 * the offer system for the active or latest bought controller at click time, so nothing about the
 * running offer is cached here. For a purchase, SetOfferProduct must first fill _offerProduct and
 * productID; a click then reports itself, checks the store, hands over the analytics source and
 * starts the purchase with those two values. Optional services may be null and are tested before
 * use.
 */
#include "offers/views/common/offers_buy_button_listener.h"

#include <utility>

#include "offers/core/offers_source_helpers.h"
#include "platform/engine/debug.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {

void OffersBuyButtonListener::Construct(di::Optional<PopupManager> popupManager,
                                        di::Optional<IAPController<PlayerData>> iapController,
                                        di::Optional<OfferSystemController> offerSystemController) {
    PopupManager_ = std::move(popupManager).Get();
    IAPController_ = std::move(iapController).Get();
    OfferSystemController_ = std::move(offerSystemController).Get();
}

void OffersBuyButtonListener::OnClickListener() {
    SendPopupClickEvent();
    // OnPurchaseClicked uses IAPController_ without a test of its own, so this check has to stay
    // ahead of it.
    if (!IAPController_ || !IAPController_->IsInitialized()) {
        if (PopupManager_) PopupManager_->OpenPopup(kNoConnectionPopup, true);
        return;
    }
    SetEventAnalyticAdditionalParameters();
    OnPurchaseClicked();
}

// Empty when no offer is active. Both callers here test for an active offer first, so the empty
// text does not reach an event.
std::string OffersBuyButtonListener::ActiveOfferSource() const {
    IOfferController* active =
        OfferSystemController_ ? OfferSystemController_->GetActiveOfferController() : nullptr;
    if (!active) return {};
    return OffersSourceHelpers::GetOffersSource(active->Source(), active->GetOfferType().name);
}

void OffersBuyButtonListener::SendPopupClickEvent() {
    IOfferController* active =
        OfferSystemController_ ? OfferSystemController_->GetActiveOfferController() : nullptr;
    if (active) active->SendPopupClickEvent(ActiveOfferSource(), "");
}

void OffersBuyButtonListener::SetEventAnalyticAdditionalParameters() {
    IOfferController* active =
        OfferSystemController_ ? OfferSystemController_->GetActiveOfferController() : nullptr;
    if (active) active->SetEventAnalyticAdditionalParameters(ActiveOfferSource());
}

void OffersBuyButtonListener::OnPurchaseClicked() {
    // Null until SetOfferProduct is given a product, and again after it is given null. Such a
    // click ends in a log entry and starts no purchase.
    if (!_offerProduct) {
        engine::Debug::LogError(kNoProduct);
        return;
    }
    // Saved with the sale: a delivery that lands in a later run still pays this package.
    IAPController_->OnPurchaseClicked(productID, _offerProduct->ConsumableDataPackage,
                                      "offers:" + productID);
}

void OffersBuyButtonListener::SetOfferProduct(std::shared_ptr<IAPOffersProduct> product) {
    _offerProduct = std::move(product);
    // Dropped up front, so that the early return below does not leave the previous product in
    // place while the button shows the unknown-product text.
    _product.reset();
    productID = _offerProduct ? _offerProduct->ProductID() : std::string();
    // Only whether the store controller knows the id matters here; the price it writes is not
    // used.
    float catalogued = 0;
    if (!_offerProduct || !IAPController_ ||
        !IAPController_->GetProductDefaultPrice(productID, catalogued)) {
        SetText(IAPProductHelper::kUnknownProductText);
        return;
    }
    // The offer's own default price: the configuration may price the package apart from the
    // catalogue.
    SetProduct(_offerProduct, _offerProduct->DefaultPrice());
}

// Looks the price up by productID, so SetOfferProduct must have set it. Without a store controller
// the text stays as it was.
void OffersBuyButtonListener::SetPriceTextViaLocalizedPrice() {
    if (IAPController_) SetText(IAPController_->GetProductPriceString(productID));
}

void OffersPurchaseCompleteButtonListener::Construct(
    di::Optional<OfferSystemController> offerSystemController,
    di::Optional<PopupManager> popupManager, std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer) {
    _offerSystemController = std::move(offerSystemController).Get();
    _popupManager = std::move(popupManager).Get();
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
}

void OffersPurchaseCompleteButtonListener::OnClickListener() {
    IOfferController* bought = _offerSystemController
                                   ? _offerSystemController->GetLatestPurchasedOfferController()
                                   : nullptr;
    // The bought controller takes over the whole claim, so neither the popups nor the balances are
    // touched here in that case.
    if (bought) {
        bought->OnPurchaseCompletePopupClaimButtonClick();
        return;
    }
    engine::Debug::LogWarning(kNoPurchasedOffer);
    // Copied first: closing the popups destroys this button.
    auto synchronizer = _playerDataSynchronizer;
    auto display = _uiPlayerData;
    auto saved = _playerData;
    // No member may be used from here on. The shared pointers copied above keep their objects
    // alive for the last line.
    if (_popupManager) _popupManager->CloseAllPopups();
    if (synchronizer && display && saved) synchronizer->Synchronize(*display, *saved);
}

void OffersMapButtonListener::Construct(di::Optional<PopupManager> popupManager,
                                        di::Optional<OfferSystemController> offerSystemController) {
    _popupManager = std::move(popupManager).Get();
    _offerSystemController = std::move(offerSystemController).Get();
}

void OffersMapButtonListener::OnClickListener() {
    IOfferController* active =
        _offerSystemController ? _offerSystemController->GetActiveOfferController() : nullptr;
    if (!active || !_popupManager) return;
    _popupManager->OpenPopup(active->PopupName(), true);
    // Set before the event below, which reads Source() back to build its text.
    active->SetSource(kSource);
    active->SendPopupOpenEvent(
        OffersSourceHelpers::GetOffersSource(active->Source(), active->GetOfferType().name), "");
}

// The product pointer is built on an empty owner, so it refers to the catalogue's object without
// owning it and releasing it deletes nothing. With no product assigned the button is left
// unchanged.
void OneTimeOfferBuyButtonListener::OnEnable() {
    auto* product = productData.Get();
    if (!product) return;
    // Shared with the catalogue, which outlives every button.
    SetProduct(ProductPtr(ProductPtr{}, product), product->DefaultPrice());
}

}  // namespace pev
