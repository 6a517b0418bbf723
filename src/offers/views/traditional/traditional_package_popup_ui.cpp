/*
 * Supplies the Traditional popup, its buy button, its carousel banner and the shop countdown with
 * the offer's data. The popup fixes its tier and contents in Construct, and its four getters pass
 * those contents through the item helper, one kind of item for each list. The buy button looks up
 * its discount and product by itself through the tier manager. The banner classes and the
 * countdown depend on controllers instead: one for availability and claims, the other for the time
 * left.
 */
#include "offers/views/traditional/traditional_package_popup_ui.h"

#include <utility>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/engine/game_object.h"
#include "startup/scenes/scene_listener.h"

namespace pev {

void TraditionalPackagePopupUI::Construct(
    di::Optional<TierManager> tierManager, di::Optional<TraditionalDataModel>,
    di::Optional<TraditionalDataConverter> traditionalDataConverter) {
    _traditionalDataConverter = std::move(traditionalDataConverter).Get();
    // Without a tier manager the popup stays on tier 1.
    if (tierManager) _tierLevel = tierManager->TierLevel();
    auto product = _traditionalDataConverter
                       ? _traditionalDataConverter->GetOfferProduct(_tierLevel)
                       : nullptr;
    // A missing converter or product leaves empty contents, so the getters below still have valid
    // data to pass on.
    _consumableData = product ? product->ConsumableDataPackage.Copy() : ConsumableData();
}

void TraditionalPackagePopupUI::SetHeaderAndSloganLocalization() {
    if (!_traditionalDataConverter) return;
    if (auto* header = headerTitle.Get())
        header->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            _traditionalDataConverter->GetOfferLocalizedHeaderKey()));
    // The percentage shows even for a package without a discount.
    if (auto* badge = _badgeText.Get()) {
        const DiscountModel discount = _traditionalDataConverter->GetOfferDiscountModel(_tierLevel);
        // The localised text is itself the format pattern: "%{0} Off" with the number text 50
        // becomes "%50 Off". A translation has to keep the {0}, or the number vanishes. The number
        // is written in the current culture.
        badge->SetText(Format(
            GetTranslationFromLocalizedTexts::GetLocalizedText(discountPercentageLocalizationKey),
            FloatToText(discount.DiscountPercentage, Culture::Current())));
    }
    if (auto* subtitle = headerSubtitle.Get())
        subtitle->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            _traditionalDataConverter->GetOfferLocalizedSloganKey()));
}

TraditionalPackagePopupUI::EntryTexts TraditionalPackagePopupUI::GetLifeAndCoinData() const {
    auto* helper = consumableItemUIHelper.Get();
    // Without a helper the result is an empty set of entries; the three getters below do the same.
    return helper ? helper->GetVirtualCurrencyAndEnergyData(_consumableData) : EntryTexts{};
}

TraditionalPackagePopupUI::EntryTexts TraditionalPackagePopupUI::GetBottomBoosterData() const {
    auto* helper = consumableItemUIHelper.Get();
    return helper ? helper->GetGameplayBoostersData(_consumableData) : EntryTexts{};
}

TraditionalPackagePopupUI::EntryTexts TraditionalPackagePopupUI::GetPowerUpsData() const {
    auto* helper = consumableItemUIHelper.Get();
    // Takes the unlimited menu boosters only; GetMenuPlayBoostersData asks the helper for the
    // others, which go to the fourth list.
    return helper ? helper->GetUnlimitedMenuPlayBoostersData(_consumableData) : EntryTexts{};
}

TraditionalPackagePopupUI::EntryTexts TraditionalPackagePopupUI::GetMenuPlayBoostersData() const {
    auto* helper = consumableItemUIHelper.Get();
    return helper ? helper->GetMenuPlayBoostersData(_consumableData) : EntryTexts{};
}

void TraditionalPackageBuyButtonListener::Constructor(
    di::Optional<TierManager> tierManager,
    di::Optional<TraditionalDataConverter> traditionalDataConverter) {
    _tierManager = std::move(tierManager).Get();
    _traditionalDataConverter = std::move(traditionalDataConverter).Get();
    SetDiscountValue();
    SetOfferProduct();
}

void TraditionalPackageBuyButtonListener::SetDiscountValue() {
    if (!_tierManager || !_traditionalDataConverter) return;
    // The tier is read at each call, so calling this again follows a raised tier, unlike the popup
    // with its stored one.
    SetDiscount(_traditionalDataConverter->GetOfferDiscountModel(_tierManager->TierLevel()));
}

void TraditionalPackageBuyButtonListener::SetOfferProduct() {
    if (!_tierManager || !_traditionalDataConverter) return;
    OffersBuyButtonListener::SetOfferProduct(
        _traditionalDataConverter->GetOfferProduct(_tierManager->TierLevel()));
}

void TraditionalPackageBannerDestroyer::Construct(
    di::Optional<TraditionalController> traditionalController) {
    _traditionalController = std::move(traditionalController).Get();
    if (_traditionalController)
        claim_ = _traditionalController->OnTraditionalPurchaseCompletePopupClaimButtonClick(
            [this] { DestroyBanner(); });
}

void TraditionalPackageBannerDestroyer::DestroyBanner() {
    // Ending the subscription first keeps a further claim from calling this again. OnDestroy
    // resets it too, which covers a banner removed in some other way.
    claim_.Reset();
    engine::Object::Destroy(gameObject());
}

void ScrollViewBannerElementTraditionalPackage::Construct(
    di::Optional<TraditionalController> traditionalController) {
    _traditionalController = std::move(traditionalController).Get();
}

bool ScrollViewBannerElementTraditionalPackage::BannerOpenCondition() {
    // Without a controller the banner is not opened.
    return _traditionalController && _traditionalController->IsAvailable();
}

void TraditionalShopPopupTimer::OnEnable() {
    // Matches the marker anywhere in the scene's name, with case: "WorldMap" counts, "worldmap"
    // does not.
    if (SceneListener::ActiveSceneName().find(kMapSceneMarker) != std::string::npos) {
        // Passes the component alone, so the object and its label stay, whereas DestroyBanner
        // passes the whole object. Returning before the base OnEnable keeps the duration timer
        // from being enabled here.
        engine::Object::Destroy(this);
        return;
    }
    OfferPackageDurationTimer::OnEnable();
    InitTimer();
}

void TraditionalShopPopupTimer::InitTimer() {
    // The time comes from whichever offer is active, not from the Traditional controller by name.
    // With no active offer the label keeps its text.
    IOfferController* active =
        _offersSystemController ? _offersSystemController->GetActiveOfferController() : nullptr;
    if (active) ShowText(TimerFormatter::GetFormattedTimerString(active->GetDuration()));
}

// Overrides the duration timer's text output, so InitTimer's first value and the timer's own texts
// reach the same label.
void TraditionalShopPopupTimer::ShowText(const std::string& text) {
    if (auto* label = _timerText.Get()) label->SetText(text);
}

}  // namespace pev
