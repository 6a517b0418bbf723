/*
 * Drives offers, banners, shop rewards, the endless treasure and the language from the test panel,
 * mostly by writing to a model or calling the controller that reacts to it. The injected services
 * are optional, and an action checks all those it needs before its first write. Tier and progress
 * texts are parsed before a service is looked at. Switching the language is static and uses none
 * of the injected services.
 */
#include "qa/panel/actions/feature_test_actions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "foundation/localization/localization.h"
#include "foundation/localization/localization_editor_classes.h"
#include "offers/core/offer_kind_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

FeatureTestActions::FeatureTestActions(
    di::Optional<TierDataModel> tierDataModel, di::Optional<ActiveOfferHolder> activeOfferHolder,
    di::Optional<OfferSystemController> offerSystemController,
    di::Optional<BannersSystemController> bannersSystemController,
    di::Optional<ShopRewardsDataModel> shopRewardsDataModel,
    di::Optional<ShopRewardsManager> shopRewardsManager,
    di::Optional<EndlessTreasureDataModel> endlessTreasureDataModel,
    di::Optional<EndlessTreasureSystemController> endlessTreasureSystemController)
    : _tierDataModel(std::move(tierDataModel).Get()),
      _activeOfferHolder(std::move(activeOfferHolder).Get()),
      _offerSystemController(std::move(offerSystemController).Get()),
      _bannersSystemController(std::move(bannersSystemController).Get()),
      _shopRewardsDataModel(std::move(shopRewardsDataModel).Get()),
      _shopRewardsManager(std::move(shopRewardsManager).Get()),
      _endlessTreasureDataModel(std::move(endlessTreasureDataModel).Get()),
      _endlessTreasureSystemController(std::move(endlessTreasureSystemController).Get()) {}

void FeatureTestActions::SetCurrentOffer(const std::string& controllerName,
                                         const std::string& tierText) {
    const auto tier = PanelNumbers::StrictWholeNumber(tierText, "SetCurrentOffer");
    if (!tier) return;
    // Both limits are inclusive: 1 and 4 pass, 0 and 5 are logged and leave the offer system
    // untouched.
    if (*tier < kLowestTier || *tier > kHighestTier) {
        engine::Debug::LogError(fmt::format(
            "TestPopupManager | SetCurrentOffer | Tier {} is not a tier ({} to {}); nothing "
            "changed.",
            *tier, kLowestTier, kHighestTier));
        return;
    }
    if (!_tierDataModel || !_activeOfferHolder || !_offerSystemController)
        return PanelNumbers::LogMissing("SetCurrentOffer", "offer system");
    // The tier is set before the kind is checked, so it stays in place when the kind turns out to
    // be unknown; the error below therefore does not say that nothing changed.
    _tierDataModel->SetTierLevel(*tier);
    const auto& kinds = OfferKindNames::InPriority;
    // The left side is a std::string, so this compares characters and not pointers. The whole name
    // has to match, including upper and lower case.
    const bool isKind = std::any_of(kinds.begin(), kinds.end(),
                                    [&](const char* kind) { return controllerName == kind; });
    if (!isKind) {
        engine::Debug::LogError(fmt::format(
            "TestPopupManager | SetCurrentOffer | '{}' is not an offer kind.", controllerName));
        return;
    }
    // The holder is given the kind first, because the controller call that follows carries no
    // name.
    _activeOfferHolder->SetOfferViaTestPopup(controllerName);
    _offerSystemController->OnOfferTestPopupButtonClicked();
}

void FeatureTestActions::SetBanner(BannersType bannerType, BannersPriceType priceType) {
    if (!_bannersSystemController) return PanelNumbers::LogMissing("SetBanner", "banner system");
    _bannersSystemController->ChangeCurrentTypeForTestUser(BannerTypeModel(bannerType, priceType));
}

void FeatureTestActions::ShopRewardsResetClaimData() {
    if (!_shopRewardsDataModel)
        return PanelNumbers::LogMissing("ShopRewardsResetClaimData", "shop rewards");
    // Writes just the step; ShopRewardsReset hands the whole reset to the manager instead.
    _shopRewardsDataModel->SetCurrentStep(1);
}

void FeatureTestActions::ShopRewardsReset() {
    if (!_shopRewardsManager) return PanelNumbers::LogMissing("ShopRewardsReset", "shop rewards");
    _shopRewardsManager->Reset();
}

void FeatureTestActions::SetEndlessTreasureProgress(const std::string& text) {
    const auto number = PanelNumbers::StrictWholeNumber(text, "SetEndlessTreasureProgress");
    if (!number) return;
    if (!_endlessTreasureDataModel)
        return PanelNumbers::LogMissing("SetEndlessTreasureProgress", "endless treasure");
    _endlessTreasureDataModel->SetCurrentStepProgress(*number);
    // Zero in Unix seconds is the start of 1970, so the stored finish time lies in the past.
    // Together with the watched flag this replaces what the earlier step left behind, which a
    // change of progress alone would keep.
    _endlessTreasureDataModel->SetCurrentRewardedStepFinishUtcUnixSeconds(0);
    _endlessTreasureDataModel->SetCurrentRewardedStepWatched(true);
}

void FeatureTestActions::SetNextEndlessTreasure() {
    if (!_endlessTreasureDataModel || !_endlessTreasureSystemController)
        return PanelNumbers::LogMissing("SetNextEndlessTreasure", "endless treasure");
    // The finish time is moved into the past before the handler is called, so the handler does not
    // find an end time that is still ahead. Calling it directly spares the tester the wait for the
    // timer.
    _endlessTreasureDataModel->SetCurrentDefaultFinishUtcUnixSeconds(0);
    _endlessTreasureSystemController->OnEndlessTreasureWhileActiveDurationTimerFinished();
}

// The position in the table is the dropdown's index, so entries must keep the dropdown's order.
// Index 1 gives Turkish and 11 Russian; 6 and 8 both give Portuguese, so a language cannot always
// be turned back into one index. Both -1 and 12 fall outside and give Italian.
SystemLanguage FeatureTestActions::LanguageOfIndex(int index) {
    static constexpr std::array<SystemLanguage, 12> kLanguages{
        SystemLanguage::English,    SystemLanguage::Turkish, SystemLanguage::Chinese,
        SystemLanguage::French,     SystemLanguage::Spanish, SystemLanguage::Japanese,
        SystemLanguage::Portuguese, SystemLanguage::Korean,  SystemLanguage::Portuguese,
        SystemLanguage::German,     SystemLanguage::Arabic,  SystemLanguage::Russian};
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) return SystemLanguage::Italian;
    return kLanguages[static_cast<std::size_t>(index)];
}

void FeatureTestActions::SetLanguage(int index) {
    // Loaded before the loop, so that the texts are rewritten from the new language and not from
    // the previous one.
    LocalizationEditorClasses::LoadLocalization(LanguageOfIndex(index));
    auto* runtime = engine::Runtime::Current();
    // With no current runtime there are no scene objects to search; the language is loaded all the
    // same.
    if (!runtime) return;
    for (Localization* text : runtime->FindObjectsOfType<Localization>(true)) {
        text->ByPassUpdateOnce();
        text->UpdateText();
    }
}

}  // namespace pev
