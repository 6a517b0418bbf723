/*
 * Prepares a banner's price texts and carries a click through to the store. At injection the
 * shared template asks its subclass for the pair's product and discount, then hands the product id
 * to the store button. The price text methods call the base class first and then add the price
 * before the discount. A click is reported first, then either asks for the no connection popup or
 * sets the analytics parameters and goes on to the purchase.
 */
#include "offers/banners/views/banners_buy_button_listener.h"

#include <utility>

#include "offers/banners/views/banners_ui.h"
#include "platform/base/number_text.h"
#include "platform/engine/debug.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {

template <class T>
std::optional<float> BannersBuyButtonListener<T>::GetPriceBeforeDiscount(float percentage,
                                                                         float price) {
    return IAPProductHelper::GetPriceBeforeDiscount(percentage, price);
}

// An ordinary method run by injection, so the virtual calls inside reach the subclass, which they
// would not do from a C++ constructor.
template <class T>
void BannersBuyButtonListener<T>::Constructor(std::shared_ptr<BannersSystemController> controller,
                                              di::Optional<BannersDataConverter> converter) {
    bannersSystemController = std::move(controller);
    bannersDataConverter = std::move(converter).Get();
    // GetBannerProduct dereferences the converter, so it must not run without one.
    if (!bannersSystemController || !bannersDataConverter) return;
    _bannerProduct = GetBannerProduct();
    // A pair without an entry was logged by the converter; the button shows "BUY".
    const std::string id = _bannerProduct ? _bannerProduct->ProductID() : std::string();
    // The discount goes before SetProduct, because the price text methods read it together with
    // _bannerProduct.
    SetDiscountValue();
    SetProduct(id);
}

template <class T>
void BannersBuyButtonListener<T>::SetDiscountFrom(const BannerTypeModel& pair) {
    if (!bannersDataConverter) return;
    const auto discount = bannersDataConverter->GetBannerDiscountModel(pair);
    // Without a discount the field keeps its -1, which the price text methods test for.
    if (discount.HasDiscount) discountPercentage = discount.DiscountPercentage;
}

template <class T>
void BannersBuyButtonListener<T>::WriteBeforeDiscount(const std::string& text) {
    if (auto* label = beforeDiscountPriceText.Get()) label->SetText(text);
}

template <class T>
void BannersBuyButtonListener<T>::SetPriceTextViaLocalizedPrice() {
    InAppBuyButtonListener::SetPriceTextViaLocalizedPrice();
    // A discount of 0 passes the first test, which stops just negative values.
    if (discountPercentage < 0 || !IAPController_ || !_bannerProduct) return;
    const float price = static_cast<float>(IAPController_->GetProductPrice(productID).ToDouble());
    // An empty result leaves the label as it is; otherwise the number and the currency code are
    // joined without a space.
    if (auto before = GetPriceBeforeDiscount(discountPercentage, price))
        WriteBeforeDiscount(FloatToText(*before) +
                            IAPController_->GetProductCurrencyCode(*_bannerProduct));
}

template <class T>
void BannersBuyButtonListener<T>::SetPriceTextViaDefaultPrice() {
    InAppBuyButtonListener::SetPriceTextViaDefaultPrice();
    if (discountPercentage < 0 || !_bannerProduct) return;
    // No store is needed here: the amount comes from the product's own default price, and the
    // dollar sign is fixed.
    if (auto before = GetPriceBeforeDiscount(discountPercentage, _bannerProduct->DefaultPrice()))
        WriteBeforeDiscount("$" + FloatToText(*before));
}

template <class T>
void BannersBuyButtonListener<T>::OnClickListener() {
    // Reported before the store test, so that clicks without a connection count too.
    if (bannersSystemController) SendPopupClickEvent();
    if (!IAPController_ || !IAPController_->IsInitialized()) {
        if (PopupManager_) PopupManager_->OpenPopup(kNoConnectionPopup, true);
        return;
    }
    // Comes before the purchase, so that handlers have the source and the pair when it starts.
    if (bannersSystemController) SetEventAnalyticAdditionalParameters();
    OnPurchaseClicked();
}

template <class T>
void BannersBuyButtonListener<T>::OnPurchaseClicked() {
    if (!_bannerProduct) {
        engine::Debug::LogError(kNoProduct);
        return;
    }
    // IAPController_ is not tested here; OnClickListener has already returned if it is null.
    IAPController_->OnPurchaseClicked(productID, _bannerProduct->ConsumableDataPackage);
}

// The member templates are defined in this file, so a new product type needs its own line here to
// link.
template class BannersBuyButtonListener<IAPPlayOnBannersProduct>;
template class BannersBuyButtonListener<IAPLifeBannersProduct>;

std::shared_ptr<IAPPlayOnBannersProduct> PlayOnBannerBuyButtonListener::GetBannerProduct() {
    return bannersDataConverter->GetPlayOnBannerProduct(GetBannerTypeModel());
}

// The controller works the pair out on each call, so it follows the view count, a purchase or a
// forced test pair.
BannerTypeModel PlayOnBannerBuyButtonListener::GetBannerTypeModel() {
    return bannersSystemController ? bannersSystemController->GetCurrentBannerTypeModel()
                                   : BannerTypeModel();
}

void PlayOnBannerBuyButtonListener::SendPopupClickEvent() {
    // Read once, so the source name and the pair sent with it match.
    const BannerTypeModel pair = GetBannerTypeModel();
    bannersSystemController->SendPopupClickEvent(
        BannerSource(PlayOnBannerUI::kPlace, pair.BannerType), pair);
}

void PlayOnBannerBuyButtonListener::SetEventAnalyticAdditionalParameters() {
    const BannerTypeModel pair = GetBannerTypeModel();
    bannersSystemController->SetEventAnalyticAdditionalParameters(
        BannerSource(PlayOnBannerUI::kPlace, pair.BannerType), pair);
}

std::shared_ptr<IAPLifeBannersProduct> LifeBannerBuyButtonListener::GetBannerProduct() {
    return bannersDataConverter->GetLifeBannerProduct(GetBannerTypeModel());
}

void LifeBannerBuyButtonListener::SendPopupClickEvent() {
    const BannerTypeModel pair = GetBannerTypeModel();
    // The controller is used without a test, since OnClickListener makes this call only when it is
    // set.
    bannersSystemController->SendPopupClickEvent(
        BannerSource(LifeBannerUI::Place(), pair.BannerType), pair);
}

void LifeBannerBuyButtonListener::SetEventAnalyticAdditionalParameters() {
    const BannerTypeModel pair = GetBannerTypeModel();
    bannersSystemController->SetEventAnalyticAdditionalParameters(
        BannerSource(LifeBannerUI::Place(), pair.BannerType), pair);
}

}  // namespace pev
