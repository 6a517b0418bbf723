/*
 * Tells the dependency injection and engine registries which offer and banner types exist, under
 * which name each is known, and which string key leads to which member. Control enters through the
 * one public function, which calls a group of file-local helpers by kind of offer. Types that
 * share a shape go through function templates, and some of these hand the open registration back
 * so that the caller can chain the fields only one type has. The helpers keep no state of their
 * own: all they produce lies in the registries. Names and keys are strings the compiler can't
 * check, while a wrong member fails to build.
 */
#include "offers/register_types.h"

#include <string>

#include "foundation/player_data/consumable_data.h"
#include "live_features/endless_treasure/data/register_shift_animation_durations.h"
#include "offers/banners/views/banner_backgrounds.h"
#include "offers/banners/views/banner_purchase_complete_buttons.h"
#include "offers/banners/views/banner_test_controller.h"
#include "offers/banners/views/banner_timers.h"
#include "offers/banners/views/banners_buy_button_listener.h"
#include "offers/banners/views/banners_ui.h"
#include "offers/banners/views/scroll_view_banner_element_play_on_banner.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"
#include "offers/kinds/choose_one/choose_one_data.h"
#include "offers/kinds/enchanted_path/enchanted_path_data.h"
#include "offers/kinds/growing/growing_data.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data.h"
#include "offers/kinds/traditional/iap_traditional_offer_product_so.h"
#include "offers/views/buy_one_get_two/buy_one_get_two_views.h"
#include "offers/views/choose_one/package_choice_views.h"
#include "offers/views/common/offer_package_duration_timer.h"
#include "offers/views/common/offers_buy_button_listener.h"
#include "offers/views/common/offers_map_button_controller.h"
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"
#include "offers/views/enchanted_path/enchanted_path_chest.h"
#include "offers/views/enchanted_path/enchanted_path_popup.h"
#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"
#include "offers/views/enchanted_path/enchanted_path_rewards_content.h"
#include "offers/views/enchanted_path/enchanted_path_steps.h"
#include "offers/views/growing/growing_offer_views.h"
#include "offers/views/traditional/traditional_package_popup_ui.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"
#include "ui/audio/audio_controller.h"

namespace pev {
namespace {

// Registers one kind's purchasable product as a data asset. The kinds differ here only in type and
// name, so a field added to IAPProduct<ConsumableData>::WithFields reaches every product
// registered through this template, and a field particular to one kind has no place in it.
template <class T>
void RegisterOfferProduct(const char* name) {
    // The registration is kept in a named variable because it is handed on as an argument: the
    // field list belongs to the product base, not to this function.
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

// Registers the seven fields the banner views have in common and returns the registration still
// open for more. T must have all seven members, its own or inherited, or the instantiation doesn't
// compile.
template <class T>
engine::TypeRegistration<T> RegisterBannerView(const char* name) {
    // Each key is a literal separate from the member beside it. Renaming the C++ member leaves the
    // key as it was, while editing the string changes what a data document has to write. The
    // leading underscore in "_buyButton" is part of the key.
    return di::RegisterComponent<T>(name)
        .Field("dataHelper", &T::dataHelper)
        .Field("headerText", &T::headerText)
        .Field("badgeObject", &T::badgeObject)
        .Field("badgeText", &T::badgeText)
        .Field("_buyButton", &T::_buyButton)
        .Field("sloganText", &T::sloganText)
        .Field("discountPercentageLocalizationKey", &T::discountPercentageLocalizationKey);
}

// For banner buttons that show a price and the price before the discount. It returns nothing,
// unlike RegisterBannerView, so a button with a further field needs either a changed return type
// here or a registration written out in full.
template <class T>
void RegisterBannerButton(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("_button", &T::_button)
        .Field("priceText", &T::priceText)
        .Field("beforeDiscountPriceText", &T::beforeDiscountPriceText);
}

// A reward row is described by a template object and the target for its copies. The rows are
// separate C++ types with the same two keys, so what tells them apart in data is the registered
// name alone.
template <class T>
void RegisterBannerRow(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("giftObjectTemplate", &T::giftObjectTemplate)
        .Field("instantiateTarget", &T::instantiateTarget);
}

// Covers the banners from views down to the test controller. Types that share a shape use the
// three banner templates above; the others are spelled out because their fields match no template.
void RegisterBannerTypes() {
    // Continues the chain that RegisterBannerView returned, so this view ends up with eight
    // fields: the seven shared ones and "_timeOutBanner".
    RegisterBannerView<PlayOnBannerUI>("PlayOnBannerUI")
        .Field("_timeOutBanner", &PlayOnBannerUI::_timeOutBanner);
    // The returned registration is dropped on purpose of having nothing to add: this view has just
    // the seven shared fields.
    RegisterBannerView<LifeBannerUI>("LifeBannerUI");
    RegisterBannerButton<PlayOnBannerBuyButtonListener>("PlayOnBannerBuyButtonListener");
    RegisterBannerButton<LifeBannerBuyButtonListener>("LifeBannerBuyButtonListener");
    RegisterBannerRow<BannerEnergyContentController>("BannerEnergyContentController");
    RegisterBannerRow<BannerGameplayBoostersContentController>(
        "BannerGameplayBoostersContentController");
    RegisterBannerRow<BannerMenuPlayBoostersContentController>(
        "BannerMenuPlayBoostersContentController");
    RegisterBannerRow<BannerUnlimitedMenuPlayBoostersContentController>(
        "BannerUnlimitedMenuPlayBoostersContentController");
    RegisterBannerRow<BannerVirtualCurrencyContentController>(
        "BannerVirtualCurrencyContentController");
    RegisterBannerRow<BannerVirtualCurrencyAndEnergyContentController>(
        "BannerVirtualCurrencyAndEnergyContentController");
    di::RegisterComponent<PlayOnBannersPurchaseCompleteButtonListener>(
        "PlayOnBannersPurchaseCompleteButtonListener")
        .Field("_button", &PlayOnBannersPurchaseCompleteButtonListener::_button);
    di::RegisterComponent<InGameBannersLifeBannerPurchaseCompleteButtonListener>(
        "InGameBannersLifeBannerPurchaseCompleteButtonListener")
        .Field("_button", &InGameBannersLifeBannerPurchaseCompleteButtonListener::_button);
    di::RegisterComponent<NormalBannerDurationTimer>("NormalBannerDurationTimer")
        .Field("timerText", &NormalBannerDurationTimer::timerText);
    di::RegisterComponent<PlayOnBannerTimerManager>("PlayOnBannerTimerManager")
        .Field("_banner", &PlayOnBannerTimerManager::_banner);
    // Registered by name with no fields. The entry is still needed for the type to be known by
    // that name, but a document has no values to set on it through this registration.
    di::RegisterComponent<ScrollViewBannerElementPlayOnBanner>(
        "ScrollViewBannerElementPlayOnBanner");
    di::RegisterComponent<ScrollViewBannerElementLifeBanner>("ScrollViewBannerElementLifeBanner");
    // A nested value type, registered by its C++ type with no name argument, unlike the components
    // around it. It describes one entry that pairs a price type with a background, so a new member
    // of the entry needs its own key here as well.
    engine::RegisterStruct<BannerBgHelperSO::BannerTypeBgDictionaryData>()
        .Field("priceType", &BannerBgHelperSO::BannerTypeBgDictionaryData::priceType)
        .Field("background", &BannerBgHelperSO::BannerTypeBgDictionaryData::background);
    // The name comes from the class's own kTypeName instead of a literal, so code that uses the
    // constant and this registration can't drift apart.
    di::RegisterDataAsset<BannerBgHelperSO>(BannerBgHelperSO::kTypeName)
        .Field("_bannerTypeBgDictionary", &BannerBgHelperSO::_bannerTypeBgDictionary)
        .Field("_lifeBannerRewards", &BannerBgHelperSO::_lifeBannerRewards);
    di::RegisterComponent<BgBannerInitializer>("BgBannerInitializer")
        .Field("_instantiateParent", &BgBannerInitializer::_instantiateParent)
        .Field("_bannerBgHelper", &BgBannerInitializer::_bannerBgHelper)
        .Field("_bannerLifeActive", &BgBannerInitializer::_bannerLifeActive);
    di::RegisterComponent<BannerTestController>("BannerTestController")
        .Field("instantiateParent", &BannerTestController::instantiateParent)
        .Field("bannerNormalGo", &BannerTestController::bannerNormalGo)
        .Field("bannerHardGo", &BannerTestController::bannerHardGo)
        .Field("bannerVeryHardGo", &BannerTestController::bannerVeryHardGo);
}

// Views that are not tied to the helpers of a single offer kind: the map button, the purchase
// complete button, the one-time offer's buy button and the timers.
void RegisterOfferCommonViews() {
    di::RegisterComponent<OffersMapButtonController>("OffersMapButtonController")
        .Field("offersMapButtonParent", &OffersMapButtonController::offersMapButtonParent);
    di::RegisterComponent<OffersMapButtonListener>("OffersMapButtonListener")
        .Field("_button", &OffersMapButtonListener::_button);
    di::RegisterComponent<OffersPurchaseCompleteButtonListener>(
        "OffersPurchaseCompleteButtonListener")
        .Field("_button", &OffersPurchaseCompleteButtonListener::_button);
    // Unlike the other buy buttons registered here, this one has a "productData" key, so its
    // product can be set in data on the button itself.
    di::RegisterComponent<OneTimeOfferBuyButtonListener>("OneTimeOfferBuyButtonListener")
        .Field("_button", &OneTimeOfferBuyButtonListener::_button)
        .Field("priceText", &OneTimeOfferBuyButtonListener::priceText)
        .Field("productData", &OneTimeOfferBuyButtonListener::productData);
    // This timer exposes its update period but no text, and OfferTimerBehaviour below exposes the
    // text but no period. TraditionalShopPopupTimer has both keys on one component, so the three
    // are not interchangeable in data.
    di::RegisterComponent<OfferPackageDurationTimer>("OfferPackageDurationTimer")
        .Field("updatePeriod", &OfferPackageDurationTimer::updatePeriod);
    di::RegisterComponent<OfferTimerBehaviour>("OfferTimerBehaviour")
        .Field("_timerText", &OfferTimerBehaviour::_timerText);
}

// Has the same two keys as RegisterBannerRow but serves the offer popups' content lists, both the
// traditional package's and the package choice's. A key added here therefore reaches both of those
// and leaves the banner rows alone.
template <class T>
void RegisterOfferContentList(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("giftObjectTemplate", &T::giftObjectTemplate)
        .Field("instantiateTarget", &T::instantiateTarget);
}

// The traditional package has four content lists, first to fourth, each its own type. A fifth
// would need a new type and a line here, since the template registers one type per call.
void RegisterTraditionalViews() {
    di::RegisterComponent<TraditionalPackagePopupUI>("TraditionalPackagePopupUI")
        .Field("consumableItemUIHelper", &TraditionalPackagePopupUI::consumableItemUIHelper)
        .Field("headerTitle", &TraditionalPackagePopupUI::headerTitle)
        .Field("headerSubtitle", &TraditionalPackagePopupUI::headerSubtitle)
        .Field("_badgeText", &TraditionalPackagePopupUI::_badgeText)
        .Field("discountPercentageLocalizationKey",
               &TraditionalPackagePopupUI::discountPercentageLocalizationKey);
    RegisterOfferContentList<TraditionalPackageFirstContentController>(
        "TraditionalPackageFirstContentController");
    RegisterOfferContentList<TraditionalPackageSecondContentController>(
        "TraditionalPackageSecondContentController");
    RegisterOfferContentList<TraditionalPackageThirdContentController>(
        "TraditionalPackageThirdContentController");
    RegisterOfferContentList<TraditionalPackageFourthContentController>(
        "TraditionalPackageFourthContentController");
    // The same three keys as RegisterBannerButton, written out separately: a change to the banner
    // template does not carry over to this button.
    di::RegisterComponent<TraditionalPackageBuyButtonListener>(
        "TraditionalPackageBuyButtonListener")
        .Field("_button", &TraditionalPackageBuyButtonListener::_button)
        .Field("priceText", &TraditionalPackageBuyButtonListener::priceText)
        .Field("beforeDiscountPriceText",
               &TraditionalPackageBuyButtonListener::beforeDiscountPriceText);
    di::RegisterComponent<TraditionalPackageBannerDestroyer>("TraditionalPackageBannerDestroyer");
    di::RegisterComponent<ScrollViewBannerElementTraditionalPackage>(
        "ScrollViewBannerElementTraditionalPackage");
    di::RegisterComponent<TraditionalShopPopupTimer>("TraditionalShopPopupTimer")
        .Field("updatePeriod", &TraditionalShopPopupTimer::updatePeriod)
        .Field("_timerText", &TraditionalShopPopupTimer::_timerText);
}

// Registers five components for one kind whose package is chosen from several. Kind selects the
// template instantiation and the prefix makes the name, so both must differ from call to call.
// With "ChooseOne" the manager becomes "ChooseOneOfferUIManager" and the first list
// "ChooseOnePackageFirstContentController"; with "PickOneBuyAll" they become
// "PickOneBuyAllOfferUIManager" and "PickOneBuyAllPackageFirstContentController".
template <class Kind>
void RegisterPackageChoiceViews(const std::string& prefix) {
    using UIManager = PackageChoiceOfferUIManager<Kind>;
    using StepView = PackageChoiceOfferStepViewUI<Kind>;
    using BuyButton = PackageChoiceOfferBuyButtonListener<Kind>;
    // The key "_discountPercentageLocalizationKey" has a leading underscore here, while the
    // traditional popup and the banner views use it without one. On the other hand "badgeText" has
    // none here, though the traditional popup has "_badgeText". Keys can't be copied from one
    // popup's data to the other's unchecked.
    di::RegisterComponent<UIManager>(prefix + "OfferUIManager")
        .Field("headerTitle", &UIManager::headerTitle)
        .Field("headerSubtitle", &UIManager::headerSubtitle)
        .Field("badgeText", &UIManager::badgeText)
        .Field("_discountPercentageLocalizationKey",
               &UIManager::_discountPercentageLocalizationKey);
    di::RegisterComponent<StepView>(prefix + "OfferStepViewUI")
        .Field("orderNumber", &StepView::orderNumber)
        .Field("consumableItemUIHelper", &StepView::consumableItemUIHelper);
    // RegisterOfferContentList takes a C string, so the joined name is built as a temporary. That
    // temporary lives until the end of the full expression, which keeps the pointer valid for the
    // whole call but no longer.
    RegisterOfferContentList<PackageChoiceFirstContentController<Kind>>(
        (prefix + "PackageFirstContentController").c_str());
    RegisterOfferContentList<PackageChoiceSecondContentController<Kind>>(
        (prefix + "PackageSecondContentController").c_str());
    // "orderNumber" is a key on this button and on the step view above. They are two components
    // with a value each, and nothing in the registration ties them, so data that sets one has to
    // set the other too.
    di::RegisterComponent<BuyButton>(prefix + "OfferBuyButtonListener")
        .Field("_button", &BuyButton::_button)
        .Field("priceText", &BuyButton::priceText)
        .Field("beforeDiscountPriceText", &BuyButton::beforeDiscountPriceText)
        .Field("orderNumber", &BuyButton::orderNumber);
}

// Registers the growing offer's step view, its manager and its buy button. The step view's name,
// "OffersStepViewUI", doesn't mention the kind, although it is registered here and not with the
// common views.
void RegisterGrowingViews() {
    di::RegisterComponent<OffersStepViewUI>("OffersStepViewUI")
        .Field("stepIndex", &OffersStepViewUI::stepIndex)
        .Field("offerIcon", &OffersStepViewUI::offerIcon)
        .Field("offerAmount", &OffersStepViewUI::offerAmount)
        .Field("buyButton", &OffersStepViewUI::buyButton)
        .Field("claimedButton", &OffersStepViewUI::claimedButton)
        .Field("backgroundButton", &OffersStepViewUI::backgroundButton)
        .Field("tickObject", &OffersStepViewUI::tickObject)
        .Field("claimedBackground", &OffersStepViewUI::claimedBackground)
        .Field("currentStepParticle", &OffersStepViewUI::currentStepParticle)
        .Field("lockAnimator", &OffersStepViewUI::lockAnimator)
        .Field("unlockAnimationTriggerParameter",
               &OffersStepViewUI::unlockAnimationTriggerParameter);
    // The steps are three separate keys, not a list, so the number of steps is fixed by the type:
    // a fourth would need a new member and a new key.
    di::RegisterComponent<GrowingOfferUIManager>("GrowingOfferUIManager")
        .Field("headerTitle", &GrowingOfferUIManager::headerTitle)
        .Field("headerSubtitle", &GrowingOfferUIManager::headerSubtitle)
        .Field("_timerText", &GrowingOfferUIManager::_timerText)
        .Field("closeButton", &GrowingOfferUIManager::closeButton)
        .Field("offerStepOne", &GrowingOfferUIManager::offerStepOne)
        .Field("offerStepTwo", &GrowingOfferUIManager::offerStepTwo)
        .Field("offerStepThree", &GrowingOfferUIManager::offerStepThree)
        .Field("consumableItemUIHelper", &GrowingOfferUIManager::consumableItemUIHelper);
    di::RegisterComponent<GrowingOfferBuyButtonListener>("GrowingOfferBuyButtonListener")
        .Field("_button", &GrowingOfferBuyButtonListener::_button)
        .Field("priceText", &GrowingOfferBuyButtonListener::priceText)
        .Field("orderNumber", &GrowingOfferBuyButtonListener::orderNumber)
        .Field("lockAnimator", &GrowingOfferBuyButtonListener::lockAnimator);
}

// The paid and the free step share all six fields, so they differ in data by name only. Nothing is
// returned, so neither can add a field at the call.
template <class View>
void RegisterBuyOneGetTwoStepView(const char* name) {
    di::RegisterComponent<View>(name)
        .Field("consumableItemUIHelper", &View::consumableItemUIHelper)
        .Field("rewardList", &View::rewardList)
        .Field("lockAnimator", &View::lockAnimator)
        .Field("buyButton", &View::buyButton)
        .Field("claimedButton", &View::claimedButton)
        .Field("claimedGroup", &View::claimedGroup);
}

void RegisterBuyOneGetTwoViews() {
    di::RegisterComponent<BuyOneGetTwoRewardViewUI>("BuyOneGetTwoRewardViewUI")
        .Field("rewardImage", &BuyOneGetTwoRewardViewUI::rewardImage)
        .Field("rewardCountText", &BuyOneGetTwoRewardViewUI::rewardCountText);
    RegisterBuyOneGetTwoStepView<BuyOneGetTwoInAppStepViewUI>("BuyOneGetTwoInAppStepViewUI");
    RegisterBuyOneGetTwoStepView<BuyOneGetTwoFreeStepViewUI>("BuyOneGetTwoFreeStepViewUI");
    // As with the growing offer, the steps are single keys: "buyOffer" for one and "offerOne" and
    // "offerTwo" for the other two.
    di::RegisterComponent<BuyOneGetTwoUIManager>("BuyOneGetTwoUIManager")
        .Field("buyOffer", &BuyOneGetTwoUIManager::buyOffer)
        .Field("offerOne", &BuyOneGetTwoUIManager::offerOne)
        .Field("offerTwo", &BuyOneGetTwoUIManager::offerTwo)
        .Field("headerText", &BuyOneGetTwoUIManager::headerText)
        .Field("descriptionText", &BuyOneGetTwoUIManager::descriptionText)
        .Field("closeButton", &BuyOneGetTwoUIManager::closeButton);
    di::RegisterComponent<BuyOneGetTwoBuyButtonListener>("BuyOneGetTwoBuyButtonListener")
        .Field("_button", &BuyOneGetTwoBuyButtonListener::_button)
        .Field("priceText", &BuyOneGetTwoBuyButtonListener::priceText)
        .Field("orderNumber", &BuyOneGetTwoBuyButtonListener::orderNumber);
    // The free button has no price or order number; it has an animator for the lock and an in-out
    // controller instead. That is why the two buttons of this kind don't share a template.
    di::RegisterComponent<BuyOneGetTwoFreeButtonListener>("BuyOneGetTwoFreeButtonListener")
        .Field("_button", &BuyOneGetTwoFreeButtonListener::_button)
        .Field("defaultInOutController", &BuyOneGetTwoFreeButtonListener::defaultInOutController)
        .Field("lockAnimator", &BuyOneGetTwoFreeButtonListener::lockAnimator);
}

// Registers the four fields both path buttons have and returns the registration for more. The last
// three are named through EnchantedPathStepFeedback, not through Button, so a type used here has
// to derive from that class as well as have a "_button".
template <class Button>
engine::TypeRegistration<Button> RegisterEnchantedPathButton(const char* name) {
    return di::RegisterComponent<Button>(name)
        .Field("_button", &Button::_button)
        .Field("animationTextPosition", &EnchantedPathStepFeedback::animationTextPosition)
        .Field("lockObjectAnimator", &EnchantedPathStepFeedback::lockObjectAnimator)
        .Field("lockObjectAnimationParent", &EnchantedPathStepFeedback::lockObjectAnimationParent);
}

// The path's reward views are the endless treasure's under the path's names.
void RegisterEnchantedPathRewardViews() {
    using Content = EnchantedPathRewardsContent;
    // Key and member differ on purpose in two places: "enchantedPathRewardIcon" fills
    // endlessTreasureRewardIcon and "enchantedPathChest" fills endlessTreasureRewardChest. Making
    // the keys match the members would change what the path's data has to write.
    di::RegisterComponent<Content>(Content::kTypeName)
        .Field("dataHelper", &Content::dataHelper)
        .Field("instantiateTransform", &Content::instantiateTransform)
        .Field("enchantedPathRewardIcon", &Content::endlessTreasureRewardIcon)
        .Field("enchantedPathChest", &Content::endlessTreasureRewardChest)
        .Field("shouldAdjustScale", &Content::shouldAdjustScale);
    di::RegisterComponent<EnchantedPathRewardIcon>(EnchantedPathRewardIcon::kTypeName)
        .Field("_amountText", &EnchantedPathRewardIcon::_amountText)
        .Field("_image", &EnchantedPathRewardIcon::_image)
        .Field("floatInOutController", &EnchantedPathRewardIcon::floatInOutController);
    // Here the keys keep the endless treasure's wording, so the renaming seen above is not a
    // general rule: each key has to be looked up, not derived.
    di::RegisterDataAsset<EnchantedPathChestHelper>(EnchantedPathChestHelper::kTypeName)
        .Field("defaultEndlessTreasureChestList",
               &EnchantedPathChestHelper::defaultEndlessTreasureChestList)
        .Field("endlessTreasureChestStep", &EnchantedPathChestHelper::endlessTreasureChestStep);
    // Both styles meet in one component: "enchantedPathChestHelper" is renamed from
    // endlessTreasureChestHelper, while "endlessTreasureChestImage" keeps the member's name.
    di::RegisterComponent<EnchantedPathChest>(EnchantedPathChest::kTypeName)
        .Field("infoButton", &EnchantedPathChest::infoButton)
        .Field("chestPopover", &EnchantedPathChest::chestPopover)
        .Field("popoverArrowPosition", &EnchantedPathChest::popoverArrowPosition)
        .Field("popoverRightTransform", &EnchantedPathChest::popoverRightTransform)
        .Field("popoverLeftTransform", &EnchantedPathChest::popoverLeftTransform)
        .Field("enchantedPathChestHelper", &EnchantedPathChest::endlessTreasureChestHelper)
        .Field("endlessTreasureChestImage", &EnchantedPathChest::endlessTreasureChestImage)
        .Field("floatInOutController", &EnchantedPathChest::floatInOutController);
}

// Registers the seven fields that the free and the paid step share and returns the registration.
// The free step adds three and ends with ten; the paid step adds its button listener and ends with
// eight.
template <class Step>
engine::TypeRegistration<Step> RegisterEnchantedPathStep(const char* name) {
    return di::RegisterComponent<Step>(name)
        .Field("lockObjectAnimator", &Step::lockObjectAnimator)
        .Field("claimButtonObject", &Step::claimButtonObject)
        .Field("tickObject", &Step::tickObject)
        .Field("tickObjectParticleSystem", &Step::tickObjectParticleSystem)
        .Field("claimButton", &Step::claimButton)
        .Field("stepBg", &Step::stepBg)
        .Field("rewardsContent", &Step::rewardsContent);
}

// The popup, its windows and the shift's timings.
void RegisterEnchantedPathPopupViews() {
    RegisterEnchantedPathStep<EnchantedPathFreeStepUI>(EnchantedPathFreeStepUI::kTypeName)
        .Field("coveredAnimator", &EnchantedPathFreeStepUI::coveredAnimator)
        .Field("coveredSkeletonGraphic", &EnchantedPathFreeStepUI::coveredSkeletonGraphic)
        .Field("_enchantedPathFreeButton", &EnchantedPathFreeStepUI::_enchantedPathFreeButton);
    RegisterEnchantedPathStep<EnchantedPathIAPStepUI>(EnchantedPathIAPStepUI::kTypeName)
        .Field("_enchantedPathIAPButtonListener",
               &EnchantedPathIAPStepUI::_enchantedPathIAPButtonListener);
    using Model = EnchantedPathPopupUI::EnchantedPathPopupModel;
    // The struct is nested in EnchantedPathPopupUI, while the component registered next is
    // EnchantedPathThreeLayoutPopupUI. Its keys begin with capitals, as the members do, and so do
    // "StepGroupTransform" and "StepTransformList" on the popup; the case is part of the key.
    engine::RegisterStruct<Model>()
        .Field("EnchantedPathStepType", &Model::EnchantedPathStepType)
        .Field("PopupObject", &Model::PopupObject);
    using Popup = EnchantedPathThreeLayoutPopupUI;
    di::RegisterComponent<Popup>(Popup::kTypeName)
        .Field("headerText", &Popup::headerText)
        .Field("sloganText", &Popup::sloganText)
        .Field("enchantedPathPopupCloseButtonObject", &Popup::enchantedPathPopupCloseButtonObject)
        .Field("StepGroupTransform", &Popup::StepGroupTransform)
        .Field("StepTransformList", &Popup::StepTransformList)
        .Field("treasurePopupModelList", &Popup::treasurePopupModelList)
        .Field("durationHelper", &Popup::durationHelper);
    using Durations = EnchantedPathShiftAnimationDurationHelper;
    // The field list comes from the endless treasure's header, so a change to the timings there
    // changes the keys of this asset too. Only the type and its name are given here.
    RegisterShiftAnimationDurations<Durations>(Durations::kTypeName);
}

}  // namespace

// The single entry point; the helpers above sit in an unnamed namespace and can't be called from
// elsewhere. A new offer type has to be reached from here to be known by name, so run this before
// any document that names one of these types is read.
void RegisterOffersTypes() {
    RegisterGrowingViews();
    RegisterBuyOneGetTwoViews();
    RegisterEnchantedPathRewardViews();
    RegisterEnchantedPathPopupViews();
    // The two path buttons are registered here directly and not in a helper of their own. The free
    // one needs no more than the four shared fields, and the paid one below chains "priceText" as
    // its fifth.
    RegisterEnchantedPathButton<EnchantedPathFreeButtonListener>("EnchantedPathFreeButtonListener");
    RegisterEnchantedPathButton<EnchantedPathIAPButtonListener>("EnchantedPathIAPButtonListener")
        .Field("priceText", &EnchantedPathIAPButtonListener::priceText);
    // The type and the prefix must be kept in step: the compiler accepts any string, so a swapped
    // pair would build and put one kind's views under the other's names.
    RegisterPackageChoiceViews<ChooseOneViews>("ChooseOne");
    RegisterPackageChoiceViews<PickOneBuyAllViews>("PickOneBuyAll");
    RegisterOfferCommonViews();
    RegisterTraditionalViews();
    RegisterBannerTypes();
    // One product asset for each of the six kinds. Each name repeats its type's spelling exactly,
    // including the lower-case "o" that ends IAPPickOneBuyAllOfferProductSo, where the other five
    // end in "SO".
    RegisterOfferProduct<IAPTraditionalOfferProductSO>("IAPTraditionalOfferProductSO");
    RegisterOfferProduct<IAPChooseOneOfferProductSO>("IAPChooseOneOfferProductSO");
    RegisterOfferProduct<IAPPickOneBuyAllOfferProductSo>("IAPPickOneBuyAllOfferProductSo");
    RegisterOfferProduct<IAPGrowingOfferProductSO>("IAPGrowingOfferProductSO");
    RegisterOfferProduct<IAPBuyOneGetTwoOfferProductSO>("IAPBuyOneGetTwoOfferProductSO");
    RegisterOfferProduct<IAPEnchantedPathOfferProductSO>("IAPEnchantedPathOfferProductSO");
}

}  // namespace pev
