/*
 * Links a button to one product: the setters store what is sold and write its price, and a click
 * passes the product to the store controller. Both injected services are optional, so they are
 * checked for null before use, and the price text falls back from the store's string to the
 * default price.
 */
#include "purchases/shop/in_app_buy_button_listener.h"

#include <utility>

#include "platform/engine/debug.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {

void InAppBuyButtonListener::Construct(di::Optional<PopupManager> popupManager,
                                       di::Optional<IAPController<PlayerData>> iapController) {
    PopupManager_ = std::move(popupManager).Get();
    IAPController_ = std::move(iapController).Get();
}

void InAppBuyButtonListener::OnClickListener() {
    // A missing controller is treated like a store that is not ready: the no-connection popup
    // opens and nothing is bought.
    if (!IAPController_ || !IAPController_->IsInitialized()) {
        if (PopupManager_) PopupManager_->OpenPopup(kNoConnectionPopup, true);
        return;
    }
    if (!_product) {
        engine::Debug::LogError(kNoProduct);
        return;
    }
    IAPController_->OnPurchaseClicked(_product);
}

void InAppBuyButtonListener::SetProduct(ProductPtr product, float price) {
    _product = std::move(product);
    if (_product) productID = _product->ProductID();
    // Stored before SetPriceText, which reads it when the store is not ready.
    _inAppDefaultPrice = price;
    SetPriceText();
}

void InAppBuyButtonListener::SetProduct(const std::string& id) {
    productID = id;
    float price = 0;
    // Store readiness is not tested for this lookup; when it fails, the default price stored
    // earlier stays untouched.
    if (!IAPController_ || !IAPController_->GetProductDefaultPrice(id, price)) {
        SetText(IAPProductHelper::kUnknownProductText);
        return;
    }
    _inAppDefaultPrice = price;
    SetPriceText();
}

void InAppBuyButtonListener::SetPriceText() {
    if (IAPController_ && IAPController_->IsInitialized())
        SetPriceTextViaLocalizedPrice();
    else
        SetPriceTextViaDefaultPrice();
}

void InAppBuyButtonListener::SetPriceTextViaDefaultPrice() {
    SetText(IAPProductHelper::DefaultPriceText(_inAppDefaultPrice));
}

void InAppBuyButtonListener::SetPriceTextViaLocalizedPrice() {
    if (!IAPController_) return;
    SetText(_product ? IAPController_->GetProductPriceString(*_product)
                     : IAPController_->GetProductPriceString(productID));
}

void InAppBuyButtonListener::SetText(const std::string& text) {
    if (auto* label = priceText.Get()) label->SetText(text);
}

}  // namespace pev
