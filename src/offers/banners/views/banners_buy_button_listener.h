/*
 * Declares the banner buy button as a template over the product type, with one subclass for
 * play-on banners and one for life banners. The template owns the injection, the price texts and
 * the click sequence; the subclasses supply the pair, the product and the reports through virtual
 * methods. The product found at injection is kept and used again by the price texts and the
 * purchase.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/in_app_buy_button_listener.h"

namespace pev {

// A banner's buy button: price and price before the discount fixed at injection; the click
// is always reported, and only a ready store gets the purchase context and the purchase.
template <class T>
class BannersBuyButtonListener : public InAppBuyButtonListener {
  public:
    // With an empty reference the price before the discount is simply not written.
    engine::Ref<engine::Text> beforeDiscountPriceText;

    // The price before a discount (a discount of 100 or more has none).
    static std::optional<float> GetPriceBeforeDiscount(float percentage, float price);

    // Null when injection lacked the controller or the converter, or when the pair has no product.
    const std::shared_ptr<T>& BannerProduct() const { return _bannerProduct; }
    float DiscountPercentage() const { return discountPercentage; }

  protected:
    void OnClickListener() override;
    void SetPriceTextViaDefaultPrice() override;
    void SetPriceTextViaLocalizedPrice() override;

    virtual void SetDiscountValue() = 0;
    virtual std::shared_ptr<T> GetBannerProduct() = 0;
    // OnClickListener calls this only with a controller set, which both subclasses rely on.
    virtual void SendPopupClickEvent() = 0;
    // The one source of the pair for the product lookup, the discount and the reports.
    virtual BannerTypeModel GetBannerTypeModel() = 0;
    virtual void SetEventAnalyticAdditionalParameters() = 0;
    void OnPurchaseClicked();
    void SetDiscountFrom(const BannerTypeModel& pair);

    std::shared_ptr<BannersSystemController> bannersSystemController;
    std::shared_ptr<BannersDataConverter> bannersDataConverter;
    std::shared_ptr<T> _bannerProduct;
    // -1: no discount.
    float discountPercentage = -1;

  private:
    friend struct di::InjectAccess;
    // After the store button's own injection.
    void Constructor(std::shared_ptr<BannersSystemController> controller,
                     di::Optional<BannersDataConverter> converter);
    void WriteBeforeDiscount(const std::string& text);
};

// The pair can differ between calls, since it is asked from the controller each time.
class PlayOnBannerBuyButtonListener : public BannersBuyButtonListener<IAPPlayOnBannersProduct> {
  protected:
    void SetDiscountValue() override { SetDiscountFrom(GetBannerTypeModel()); }
    std::shared_ptr<IAPPlayOnBannersProduct> GetBannerProduct() override;
    void SendPopupClickEvent() override;
    BannerTypeModel GetBannerTypeModel() override;
    void SetEventAnalyticAdditionalParameters() override;
};

// The pair is fixed, so the level, the view count and a forced test pair do not affect it.
class LifeBannerBuyButtonListener : public BannersBuyButtonListener<IAPLifeBannersProduct> {
  protected:
    void SetDiscountValue() override { SetDiscountFrom(GetBannerTypeModel()); }
    std::shared_ptr<IAPLifeBannersProduct> GetBannerProduct() override;
    void SendPopupClickEvent() override;
    BannerTypeModel GetBannerTypeModel() override {
        return BannerTypeModel(BannersType::Life, BannersPriceType::LowPrice);
    }
    void SetEventAnalyticAdditionalParameters() override;
};

// Tells including files that these two are instantiated in the .cpp, where the member definitions
// are.
extern template class BannersBuyButtonListener<IAPPlayOnBannersProduct>;
extern template class BannersBuyButtonListener<IAPLifeBannersProduct>;

}  // namespace pev
