/*
 * Fills the campaign's popup card, buy button, map button and sale badge from one shared source:
 * the entry at the model's current index. Card and buy button then pick package and discount by
 * whether the player is a buyer, through the same selection, so what is advertised and what is
 * sold follow one rule. Each view does its work when enabled and looks the entry up again instead
 * of keeping it. The map button also triggers the campaign's renewal, which has to come before it
 * decides whether to show.
 */
#include "live_features/campaign_theme/views/campaign_theme_views.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/extensions/string_extensions.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/debug.h"
#include "purchases/products/iap_product_helper.h"
#include "ui/toolkit/template_copy.h"

namespace pev {
namespace {

// A float in its default text form: 30 shows as 30, 18.99 as 18.99.
std::string CampaignThemeNumberText(float value) {
    return StringExtensions::Format("{0}", value);
}

}  // namespace

// Product and background are borrowed from the entry and can be null when it has none set, so
// callers check or pass them on as such. With discounts of 40 for buyers and 30 for others, a
// buyer gets the big package at 40.
CampaignThemeOffer CampaignThemeOffer::For(const CampaignThemeDatas& entry, bool isBuyer) {
    CampaignThemeOffer offer;
    offer.product = isBuyer ? entry.BigPackageProductSO.Get() : entry.SmallPackageProductSO.Get();
    offer.discount =
        static_cast<float>(isBuyer ? entry.DiscountPerBuyer : entry.DiscountPerNonBuyer);
    offer.popupBackground = isBuyer ? entry.PopupDatas.CampaignPopupBuyerBg.Get()
                                    : entry.PopupDatas.CampaignPopupNonBuyerBg.Get();
    return offer;
}

const CampaignThemeDatas* CurrentCampaignThemeEntry(const CampaignThemeDataSO* datas,
                                                    const CampaignThemeDataModel* model) {
    if (!datas || !model) return nullptr;
    // The index is checked at both ends before the cast to an unsigned type: with three entries,
    // -1 and 3 both give null. The slot itself may be empty too, so callers test the result even
    // for an index in range.
    const std::int32_t index = model->CurrentCampaignIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= datas->_datas.size()) return nullptr;
    return datas->_datas[static_cast<std::size_t>(index)].Get();
}

// ---- the card

void CampaignThemeUI::Constructor(std::shared_ptr<CampaignThemeDataModel> model,
                                  std::shared_ptr<CoreDataModel> coreDataModel,
                                  std::shared_ptr<CampaignThemeDataSO> datas) {
    _campaignThemeDataModel = std::move(model);
    _coreDataModel = std::move(coreDataModel);
    _campaignThemeDataSo = std::move(datas);
}

void CampaignThemeUI::OnEnable() {
    // Subscribed before the active check, so a player data change, such as becoming a buyer, can
    // still refresh the product on a card that was enabled while the campaign was inactive.
    // OnDisable ends it.
    if (_coreDataModel)
        coreChanged_ = _coreDataModel->OnChanged(
            [this](CoreDataModel&, const CoreDataModel&) { SetProductData(); });
    if (!_campaignThemeDataModel || !_campaignThemeDataModel->IsActive()) return;
    // Product data goes first because it stores the discount that SetTexts prints on the badge.
    SetProductData();
    SetBackgroundImageData();
    SetTexts();
}

void CampaignThemeUI::SetProductData() {
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!entry) return;
    const auto offer = CampaignThemeOffer::For(*entry, _coreDataModel && _coreDataModel->IsBuyer());
    // Kept in the field because the badge text is written later, by SetTexts, which does not
    // select the offer again.
    discountPercentage = offer.discount;
    // The product lives as long as the campaign data that lists it.
    InAppPackageUI::SetProductData(std::shared_ptr<KestrovaIAPPackageProductSO>(
        _campaignThemeDataSo, const_cast<KestrovaIAPPackageProductSO*>(offer.product)));
}

void CampaignThemeUI::SetBackgroundImageData() {
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!entry) return;
    const auto offer = CampaignThemeOffer::For(*entry, _coreDataModel && _coreDataModel->IsBuyer());
    // The last copy is handed in and the new one kept, so the next enable knows which background
    // to replace.
    background_ =
        ReplaceTemplateCopy(offer.popupBackground, campaignBgTransform.Get(), background_);
}

void CampaignThemeUI::SetTexts() {
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!entry) return;
    // The slogan is written only if its own object is switched on; the header below needs only to
    // be assigned.
    if (auto* slogan = sloganText.Get(); slogan && slogan->gameObject()->activeSelf())
        slogan->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            entry->PopupDatas.CampaignSloganLocalizationKey));
    if (auto* head = headText.Get())
        head->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            entry->PopupDatas.CampaignHeaderLocalizationKey));
    // A discount of 30 becomes "30", and a translated text of "%{0} Off" then reads "%30 Off".
    SetDiscountBadgeText(CampaignThemeNumberText(discountPercentage));
}

// The key is translated first and the number filled in afterwards, since the placeholder is part
// of the translated text.
void CampaignThemeUI::SetDiscountBadgeText(const std::string& discount) {
    if (auto* badge = badgeText.Get())
        badge->SetText(StringExtensions::Format(
            GetTranslationFromLocalizedTexts::GetLocalizedText(discountPercentageLocalizationKey),
            discount));
}

// ---- the buy button

void CampaignThemeBuyButtonListener::Constructor(std::shared_ptr<CampaignThemeDataModel> model,
                                                 std::shared_ptr<CoreDataModel> coreDataModel,
                                                 std::shared_ptr<CampaignThemeDataSO> datas) {
    _campaignThemeDataModel = std::move(model);
    _coreDataModel = std::move(coreDataModel);
    _campaignThemeDataSo = std::move(datas);
}

// Selected anew on each call, as the player may have become a buyer since the last one. Null means
// there is no current entry, or the entry has no package for this player.
std::shared_ptr<KestrovaIAPPackageProductSO> CampaignThemeBuyButtonListener::CurrentProduct()
    const {
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!entry) return nullptr;
    const auto offer = CampaignThemeOffer::For(*entry, _coreDataModel && _coreDataModel->IsBuyer());
    if (!offer.product) return nullptr;
    // This shared pointer points at the product but shares ownership of the campaign data. It
    // keeps the whole data object alive and never deletes the product on its own.
    return std::shared_ptr<KestrovaIAPPackageProductSO>(
        _campaignThemeDataSo, const_cast<KestrovaIAPPackageProductSO*>(offer.product));
}

std::optional<float> CampaignThemeBuyButtonListener::GetPriceBeforeDiscount(
    float currentDiscountPercentage, float price) {
    return IAPProductHelper::GetPriceBeforeDiscount(currentDiscountPercentage, price);
}

void CampaignThemeBuyButtonListener::OnEnable() {
    // SO and the discount are both set before SetProduct, because the price text overrides below
    // read them. If nothing can be sold, SetProduct is skipped.
    SO = CurrentProduct();
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!SO || !entry) {
        engine::Debug::LogError("CampaignThemeBuyButtonListener | no current package to sell");
        return;
    }
    discountPercentage =
        CampaignThemeOffer::For(*entry, _coreDataModel && _coreDataModel->IsBuyer()).discount;
    const float price = SO->DefaultPrice();
    SetProduct(SO, price);
}

// Prefix and suffix are joined without a space: 18.99 reads "$18.99" with the default price, and
// "18.99EUR" with a store currency code of "EUR".
void CampaignThemeBuyButtonListener::ShowBeforeDiscount(const std::optional<float>& price,
                                                        const std::string& prefix,
                                                        const std::string& suffix) {
    auto* label = beforeDiscountPriceText.Get();
    if (!label) return;
    // A full discount has no price before it: the label goes rather than show a wrong one.
    label->gameObject()->SetActive(price.has_value());
    if (price) label->SetText(prefix + CampaignThemeNumberText(*price) + suffix);
}

void CampaignThemeBuyButtonListener::SetPriceTextViaLocalizedPrice() {
    // The base writes the package's own price; this override adds only the price before the
    // discount. Without a product or a store controller that second label stays as it was.
    InAppBuyButtonListener::SetPriceTextViaLocalizedPrice();
    if (!SO || !IAPController_) return;
    const float storePrice = static_cast<float>(IAPController_->GetProductPrice(*SO).ToDouble());
    ShowBeforeDiscount(GetPriceBeforeDiscount(discountPercentage, storePrice), "",
                       IAPController_->GetProductCurrencyCode(*SO));
}

void CampaignThemeBuyButtonListener::SetPriceTextViaDefaultPrice() {
    InAppBuyButtonListener::SetPriceTextViaDefaultPrice();
    if (!SO) return;
    // The default price is shown in dollars, so the sign is fixed here instead of coming from the
    // store.
    ShowBeforeDiscount(GetPriceBeforeDiscount(discountPercentage, SO->DefaultPrice()), "$", "");
}

// ---- the map button

void CampaignThemeButton::Construct(std::shared_ptr<CampaignThemeDataModel> model,
                                    di::Optional<IAPController<PlayerData>> iapController,
                                    std::shared_ptr<CoreDataModel> coreDataModel,
                                    std::shared_ptr<CampaignThemeDataSO> datas,
                                    std::shared_ptr<CampaignTheme> campaignTheme) {
    _campaignThemeDataModel = std::move(model);
    _iapController = std::move(iapController).Get();
    _coreDataModel = std::move(coreDataModel);
    _campaignThemeDataSo = std::move(datas);
    _campaignTheme = std::move(campaignTheme);
}

void CampaignThemeButton::Awake() {
    // Awake runs before the first OnEnable, so the renewal is done by the time ButtonActions first
    // asks ShouldShow.
    Renew();
}

void CampaignThemeButton::Renew() {
    // Once, with the map, before its sequences decide.
    if (renewed_ || !_campaignTheme) return;
    // Set only once the campaign object is there, so a call that came too early leaves the renewal
    // to the next ButtonActions. Setting it before StartAction also keeps a nested call from
    // renewing twice.
    renewed_ = true;
    _campaignTheme->StartAction();
}

bool CampaignThemeButton::ShouldShow() const {
    if (!_campaignThemeDataModel || !_coreDataModel) return false;
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    // The entry is tested first, as the level check reads from it. With a ValidLevel of 13, level
    // 14 gives 13 and shows the button, while level 13 gives 12 and does not.
    return entry && _campaignThemeDataModel->IsActive() &&
           _coreDataModel->CurrentLevel() - 1 >= entry->ValidLevel &&
           !_campaignThemeDataModel->HasPlayerBought();
}

void CampaignThemeButton::ButtonActions() {
    Renew();
    // A hidden button returns before subscribing, so purchases are followed only while there is a
    // button to hide.
    if (!ShouldShow()) {
        if (auto* button = campaignButton.Get()) button->SetActive(false);
        return;
    }
    if (_iapController)
        purchase_ = _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& code) { OnPurchaseSuccess(product, price, code); });
    if (auto* button = campaignButton.Get()) button->SetActive(true);
    // ShouldShow has just required a current entry, so it is used here without another null check.
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    background_ = ReplaceTemplateCopy(entry->PopupDatas.CampaignMapButtonBg.Get(),
                                      campaignButtonBgTransform.Get(), background_);
}

// Called for each successful purchase, not just the campaign's, so the product is matched first.
// It only hides the button; on later enables ShouldShow decides from the model's bought flag.
void CampaignThemeButton::OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double,
                                            const std::string&) {
    // An exception is logged here instead of travelling back into the purchase event that called
    // this handler.
    try {
        const CampaignThemeDatas* entry =
            CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
        if (!product || !entry) return;
        const auto matches = [&](const engine::Ref<KestrovaIAPPackageProductSO>& package) {
            // Compared by product id, not by pointer, so another object for the same product also
            // matches. An unset package matches nothing.
            return package && package->ProductID() == product->ProductID();
        };
        // Either package counts, whichever one the player is offered now, because buyer status may
        // have changed with this very purchase.
        if (matches(entry->BigPackageProductSO) || matches(entry->SmallPackageProductSO)) {
            if (auto* button = campaignButton.Get()) button->SetActive(false);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(
            std::runtime_error(StringExtensions::Format(kPurchaseException, e.what())));
    }
}

// ---- the sale badge

void CampaignThemeSaleText::Construct(std::shared_ptr<CampaignThemeDataModel> model,
                                      std::shared_ptr<CampaignThemeDataSO> datas) {
    _campaignThemeDataModel = std::move(model);
    _campaignThemeDataSo = std::move(datas);
}

void CampaignThemeSaleText::OnEnable() {
    if (!_campaignThemeDataModel || !_campaignThemeDataModel->IsActive()) return;
    const CampaignThemeDatas* entry =
        CurrentCampaignThemeEntry(_campaignThemeDataSo.get(), _campaignThemeDataModel.get());
    if (!entry) return;
    // The badge is placed under this object's own transform, and the previous copy is passed along
    // to be replaced.
    badge_ =
        ReplaceTemplateCopy(entry->PopupDatas.CampaignMapButtonSale.Get(), transform(), badge_);
}

}  // namespace pev
