/*
 * Fills a banner once at start-up and sends its popup-open event as the last step. Start takes the
 * pair of banner type and price type from the subclass, has the converter turn it into product,
 * text keys and discount, and writes these into whichever UI parts are set. The play-on and life
 * variants differ in the pair, the product lookup and the event source. The group getters run on
 * demand and read the product that Start stored.
 */
#include "offers/banners/views/banners_ui.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "offers/core/offers_source_helpers.h"
#include "platform/base/number_text.h"
#include "platform/engine/debug.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// A translated format with one placeholder; a broken translation shows as it is.
std::string FormatBannerText(const std::string& key, const std::string& argument) {
    const std::string text = GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    try {
        // The catch covers formats that fmt rejects at run time, such as an unclosed brace or a
        // second argument that was not passed. A text "%{0} Off" with "30" gives "%30 Off"; a text
        // without a placeholder does not throw and comes back without the argument.
        return fmt::format(fmt::runtime(text), argument);
    } catch (const fmt::format_error&) {
        engine::Debug::LogError("BannersUI | The text of '" + key +
                                "' is not a format with one placeholder; it is shown as it is.");
        return text;
    }
}

// An empty string counts as blank too, since the search finds no character in it.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string BannerSource(const std::string& place, BannersType type) {
    return OffersSourceHelpers::GetBannersSource(place, BannersTypeName(type));
}

void BannersUI::Construct(std::shared_ptr<BannersSystemController> controller,
                          di::Optional<BannersDataConverter> converter) {
    bannersSystemController = std::move(controller);
    // The converter is optional, so this can leave a null pointer; Start checks for it before
    // anything uses it.
    bannersDataConverter = std::move(converter).Get();
}

void BannersUI::Start() {
    // The SetProductData and SendPopupOpenEvent overrides dereference these pointers unchecked, so
    // this test has to stay ahead of both calls.
    if (!bannersSystemController || !bannersDataConverter) {
        engine::Debug::LogError(
            "BannersUI | The banner configuration is not composed; the banner stays empty.", this);
        return;
    }
    // A group requested before this point comes back empty, because the getters read the product
    // stored here.
    SetProductData();
    // SetProductData and SendPopupOpenEvent ask for the pair again on their own, so texts, product
    // and event agree as long as the pair does not change during Start.
    const BannerTypeModel pair = GetBannerTypeModel();
    const std::string headerKey = bannersDataConverter->GetBannerLocalizedHeaderKey(pair);
    const std::string sloganKey = bannersDataConverter->GetBannerLocalizedSloganKey(pair);
    const auto discount = bannersDataConverter->GetBannerDiscountModel(pair);
    SetPackageBadge(discount.HasDiscount, FloatToText(discount.DiscountPercentage));
    if (auto* header = headerText.Get())
        header->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(headerKey));
    if (auto* slogan = sloganText.Get()) {
        // A blank key hides the whole slogan object instead of looking up a text for it.
        if (IsBlank(sloganKey))
            slogan->gameObject()->SetActive(false);
        else
            TextSlogan(sloganKey);
    }
    // Runs after the slogan is written so that an override has the last word: PlayOnBannerUI
    // replaces the configured text here. It changes the text only, so a slogan hidden above stays
    // hidden.
    TimeOutBannerSloganText();
    SendPopupOpenEvent();
}

void BannersUI::SetPackageBadge(bool hasBadge, const std::string& percentageText) {
    // The badge is switched both ways, so one left active in the scene disappears when there is no
    // discount. The text is then left untouched, and the percentage passed in is ignored.
    if (auto* badge = badgeObject.Get()) badge->SetActive(hasBadge);
    if (!hasBadge) return;
    if (auto* text = badgeText.Get())
        text->SetText(FormatBannerText(discountPercentageLocalizationKey, percentageText));
}

void BannersUI::TextSlogan(const std::string& sloganKey) {
    if (auto* slogan = sloganText.Get())
        slogan->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(sloganKey));
}

// Like the getters below, only picks the helper method; Group supplies the helper and the pack's
// contents, or an empty result if either is missing.
BannersUI::EntryTexts BannersUI::GetEnergyData() const {
    return Group(
        [](ConsumableItemUIHelper& h, const ConsumableData& d) { return h.GetEnergyData(d); });
}
BannersUI::EntryTexts BannersUI::GetGameplayBoostersData() const {
    return Group([](ConsumableItemUIHelper& h, const ConsumableData& d) {
        return h.GetGameplayBoostersData(d);
    });
}
BannersUI::EntryTexts BannersUI::GetMenuPlayBoostersData() const {
    return Group([](ConsumableItemUIHelper& h, const ConsumableData& d) {
        return h.GetMenuPlayBoostersData(d);
    });
}
BannersUI::EntryTexts BannersUI::GetUnlimitedMenuPlayBoostersData() const {
    return Group([](ConsumableItemUIHelper& h, const ConsumableData& d) {
        return h.GetUnlimitedMenuPlayBoostersData(d);
    });
}
BannersUI::EntryTexts BannersUI::GetVirtualCurrency() const {
    return Group([](ConsumableItemUIHelper& h, const ConsumableData& d) {
        return h.GetVirtualCurrencyData(d);
    });
}
BannersUI::EntryTexts BannersUI::GetVirtualCurrencyAndEnergyData() const {
    return Group([](ConsumableItemUIHelper& h, const ConsumableData& d) {
        return h.GetVirtualCurrencyAndEnergyData(d);
    });
}

BannerTypeModel PlayOnBannerUI::GetBannerTypeModel() {
    // Without a controller the answer is a default pair, so this public method can be called even
    // where Start has stopped early.
    return bannersSystemController ? bannersSystemController->GetCurrentBannerTypeModel()
                                   : BannerTypeModel();
}

void PlayOnBannerUI::TimeOutBannerSloganText() {
    auto* slogan = sloganText.Get();
    if (!slogan) return;
    // The flag is read when Start calls this, so it has to be set before then to choose the
    // slogan.
    if (_timeOutBanner)
        slogan->SetText(
            FormatBannerText(kTimeSlogan, std::to_string(BannersSystemController::Duration)));
    else
        slogan->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(kPlayOnSlogan));
}

void PlayOnBannerUI::SetProductData() {
    // Relies on the check in Start for a non-null converter.
    _productData = bannersDataConverter->GetPlayOnBannerProduct(GetBannerTypeModel());
}

void PlayOnBannerUI::SendPopupOpenEvent() {
    const BannerTypeModel pair = GetBannerTypeModel();
    bannersSystemController->SendPopupOpenEvent(BannerSource(kPlace, pair.BannerType), pair);
}

std::string LifeBannerUI::Place() {
    // Any scene other than the map counts as a retry popup.
    return SceneListener::ActiveSceneName() == SceneNames::Map ? "lifeshop" : "retrypopup";
}

void LifeBannerUI::SetProductData() {
    _productData = bannersDataConverter->GetLifeBannerProduct(GetBannerTypeModel());
}

void LifeBannerUI::SendPopupOpenEvent() {
    const BannerTypeModel pair = GetBannerTypeModel();
    bannersSystemController->SendPopupOpenEvent(BannerSource(Place(), pair.BannerType), pair);
}

}  // namespace pev
