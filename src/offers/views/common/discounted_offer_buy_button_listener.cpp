/*
 * Adds the price before the discount to a buy button. Each override first lets the base write the
 * normal price, then passes the matching price to one shared helper that writes the second label.
 */
#include "offers/views/common/discounted_offer_buy_button_listener.h"

#include "platform/base/number_text.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {

void DiscountedOfferBuyButtonListener::SetDiscount(const DiscountModel& model) {
    // The flag decides, not the number: a model with HasDiscount false and a percentage of 30
    // still gives -1.
    discountPercentage = model.HasDiscount ? model.DiscountPercentage : -1.0f;
}

void DiscountedOfferBuyButtonListener::SetPriceTextViaDefaultPrice() {
    OffersBuyButtonListener::SetPriceTextViaDefaultPrice();
    // The exact float comparison works because -1 is stored unchanged and has an exact float
    // value.
    if (discountPercentage == -1.0f || !_offerProduct) return;
    SetBeforeDiscountText(_offerProduct->DefaultPrice(), std::nullopt);
}

void DiscountedOfferBuyButtonListener::SetPriceTextViaLocalizedPrice() {
    OffersBuyButtonListener::SetPriceTextViaLocalizedPrice();
    if (discountPercentage == -1.0f || !_offerProduct || !IAPController_) return;
    const float price = static_cast<float>(IAPController_->GetProductPrice(productID).ToDouble());
    SetBeforeDiscountText(price, IAPController_->GetProductCurrencyCode(*_offerProduct));
}

void DiscountedOfferBuyButtonListener::SetBeforeDiscountText(
    float price, const std::optional<std::string>& currencyCode) {
    auto before = IAPProductHelper::GetPriceBeforeDiscount(discountPercentage, price);
    auto* label = beforeDiscountPriceText.Get();
    // When no earlier price can be worked out, the label keeps its previous text.
    if (!before || !label) return;
    label->SetText(currencyCode ? FloatToText(*before, Culture::Current()) + *currencyCode
                                : IAPProductHelper::DefaultPriceText(*before));
}

}  // namespace pev
