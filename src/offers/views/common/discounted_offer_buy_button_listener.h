#pragma once

#include <optional>
#include <string>

#include "offers/views/common/offers_buy_button_listener.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// A buy button that also shows the price before the discount beside the price, in the same
// variant (store price with its currency code, or "$" and the default price). Nothing is
// written there while the package has no discount (discountPercentage -1).
class DiscountedOfferBuyButtonListener : public OffersBuyButtonListener {
  public:
    engine::Ref<engine::Text> beforeDiscountPriceText;
    float discountPercentage = -1;

  protected:
    void SetPriceTextViaDefaultPrice() override;
    void SetPriceTextViaLocalizedPrice() override;
    // -1 unless the model has a discount.
    void SetDiscount(const DiscountModel& model);

  private:
    // The price the badge's discount was taken from (IAPProductHelper's rule): with the
    // store's currency code directly after it, or without one as "$" and the price.
    void SetBeforeDiscountText(float price, const std::optional<std::string>& currencyCode);
};

}  // namespace pev
