/*
 * Hands the live features' types to the dependency-injection registry and the engine's field
 * codec, pairing string names with C++ types and string keys with member pointers. The one
 * function with external linkage is RegisterLiveFeaturesTypes at the bottom; it runs the feature
 * helpers in turn, and the endless treasure helper calls two more of its own. Components and data
 * assets are registered with a name, plain structs by type alone. Small templates hold field lists
 * that several types share, and some return the builder so that a caller can add more fields. A
 * type or field takes part in this step when its call is written here or in a helper called from
 * here.
 */
#include "live_features/register_types.h"

#include "live_features/campaign_theme/campaign_theme_sequence_controller.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "live_features/campaign_theme/views/campaign_theme_views.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/buttons/iap_treasure_button_listener.h"
#include "live_features/endless_treasure/data/endless_treasure_shift_animation_duration_helper.h"
#include "live_features/endless_treasure/data/register_shift_animation_durations.h"
#include "live_features/endless_treasure/map/endless_treasure_map_button.h"
#include "live_features/endless_treasure/popup/endless_treasure_popup_ui.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "live_features/endless_treasure/sequence/endless_treasure_sequence_controllers.h"
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "live_features/piggy_bank/map/piggy_bank_map_button.h"
#include "live_features/piggy_bank/model/piggy_bank_data.h"
#include "live_features/piggy_bank/popup/piggy_bank_popup.h"
#include "live_features/piggy_bank/sequence/piggy_bank_sequence_controllers.h"
#include "live_features/piggy_bank/strip/piggy_bank_strip.h"
#include "live_features/piggy_bank/win/piggy_bank_win_ticks.h"
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/default_rewarded_campaign_data.h"
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "live_features/rewarded_campaign/popup/rewarded_campaign_popup.h"
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_sequence_controller.h"
#include "live_features/rewarded_campaign/timers/rewarded_campaign_timers.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"

namespace pev {

namespace {

// Runs from RegisterEndlessTreasureTypes, not from the bottom function. In these chains the key
// string and the member pointer are independent: renaming a member stops this code from compiling
// until the pointer is changed, while a changed key string still compiles, so keys need the
// greater care.
void RegisterEndlessTreasureRewardTypes() {
    di::RegisterDataAsset<EndlessTreasureChestHelper>(EndlessTreasureChestHelper::kTypeName)
        .Field("defaultEndlessTreasureChestList",
               &EndlessTreasureChestHelper::defaultEndlessTreasureChestList)
        .Field("endlessTreasureChestStep", &EndlessTreasureChestHelper::endlessTreasureChestStep);
    // The icon and the chest each bind a floatInOutController. The key is repeated because every
    // chain belongs to one type; a field added to one of them does not reach the other.
    di::RegisterComponent<EndlessTreasureRewardIcon>(EndlessTreasureRewardIcon::kTypeName)
        .Field("_amountText", &EndlessTreasureRewardIcon::_amountText)
        .Field("_image", &EndlessTreasureRewardIcon::_image)
        .Field("floatInOutController", &EndlessTreasureRewardIcon::floatInOutController);
    di::RegisterComponent<EndlessTreasureChest>(EndlessTreasureChest::kTypeName)
        .Field("infoButton", &EndlessTreasureChest::infoButton)
        .Field("chestPopover", &EndlessTreasureChest::chestPopover)
        .Field("popoverArrowPosition", &EndlessTreasureChest::popoverArrowPosition)
        .Field("popoverRightTransform", &EndlessTreasureChest::popoverRightTransform)
        .Field("popoverLeftTransform", &EndlessTreasureChest::popoverLeftTransform)
        .Field("endlessTreasureChestHelper", &EndlessTreasureChest::endlessTreasureChestHelper)
        .Field("endlessTreasureChestImage", &EndlessTreasureChest::endlessTreasureChestImage)
        .Field("floatInOutController", &EndlessTreasureChest::floatInOutController);
    // The content binds one field for an icon and one for a chest, the two kinds of reward view
    // registered just above, next to the transform and the scale flag.
    di::RegisterComponent<EndlessTreasureRewardsContent>(EndlessTreasureRewardsContent::kTypeName)
        .Field("dataHelper", &EndlessTreasureRewardsContent::dataHelper)
        .Field("instantiateTransform", &EndlessTreasureRewardsContent::instantiateTransform)
        .Field("endlessTreasureRewardIcon",
               &EndlessTreasureRewardsContent::endlessTreasureRewardIcon)
        .Field("endlessTreasureRewardChest",
               &EndlessTreasureRewardsContent::endlessTreasureRewardChest)
        .Field("shouldAdjustScale", &EndlessTreasureRewardsContent::shouldAdjustScale);
}

// Holds the eight fields that the free, IAP and rewarded steps have in common. Plain auto returns
// the builder by value, so a caller's extra Field calls run on that returned object and extend the
// same type's list. A type that lacks one of the eight members fails to compile when the template
// is instantiated.
template <class T>
auto RegisterEndlessTreasureStep(const char* name) {
    // If a member is declared in a base class of T, the expression &T::member has the base's
    // pointer type, not T's, so Field has to accept both forms. Keep that in mind when moving
    // members between a step and a shared base.
    return di::RegisterComponent<T>(name)
        .Field("lockObjectAnimator", &T::lockObjectAnimator)
        .Field("stepBg", &T::stepBg)
        .Field("rewardsContent", &T::rewardsContent)
        .Field("claimButtonObject", &T::claimButtonObject)
        .Field("tickObject", &T::tickObject)
        .Field("tickObjectParticleSystem", &T::tickObjectParticleSystem)
        .Field("claimButton", &T::claimButton)
        .Field("endlessTreasureButtonListener", &T::endlessTreasureButtonListener);
}

// Returns void, unlike the step template, so a popup registered through it ends with these seven
// fields. A layout that needs a field of its own would first need this to return the builder, as
// RegisterEndlessTreasureStep does.
template <class T>
void RegisterEndlessTreasurePopup(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("headerText", &T::headerText)
        .Field("sloganText", &T::sloganText)
        .Field("endlessTreasurePopupCloseButtonObject", &T::endlessTreasurePopupCloseButtonObject)
        .Field("treasurePopupModelList", &T::treasurePopupModelList)
        .Field("StepGroupTransform", &T::StepGroupTransform)
        .Field("StepTransformList", &T::StepTransformList)
        .Field("durationHelper", &T::durationHelper);
}

// Registers the three step types, then the popup model struct, then the two popup layouts. The
// aliases here are local and shorten the member pointers; the registered names still come from
// each class's kTypeName.
void RegisterEndlessTreasureViewTypes() {
    // Eight shared fields plus the two covered ones give this step ten. The covered pair stays out
    // of the shared template because the IAP step is registered without it, and putting it there
    // would demand those members of that type too.
    RegisterEndlessTreasureStep<EndlessTreasureFreeStepUI>(EndlessTreasureFreeStepUI::kTypeName)
        .Field("coveredAnimator", &EndlessTreasureFreeStepUI::coveredAnimator)
        .Field("coveredSkeletonGraphic", &EndlessTreasureFreeStepUI::coveredSkeletonGraphic);
    // The shared eight are the whole list for this step, so the returned builder is simply
    // dropped.
    RegisterEndlessTreasureStep<EndlessTreasureIAPStepUI>(EndlessTreasureIAPStepUI::kTypeName);
    using Rewarded = EndlessTreasureRewardedStepUI;
    // Seven fields on top of the shared eight make fifteen. coveredAnimator and
    // coveredSkeletonGraphic repeat the free step's additions, so a change to how a covered step
    // is bound has to be made in both chains.
    RegisterEndlessTreasureStep<Rewarded>(Rewarded::kTypeName)
        .Field("rewardedEndlessTreasureTimer", &Rewarded::rewardedEndlessTreasureTimer)
        .Field("videoRewardButton", &Rewarded::videoRewardButton)
        .Field("greyVideoRewardButton", &Rewarded::greyVideoRewardButton)
        .Field("timerText", &Rewarded::timerText)
        .Field("coveredAnimator", &Rewarded::coveredAnimator)
        .Field("coveredSkeletonGraphic", &Rewarded::coveredSkeletonGraphic)
        .Field("watchIcon", &Rewarded::watchIcon);
    // A struct gets no name string: the template argument is the only identity passed. Renaming
    // the C++ type therefore needs no matching string edit here, whereas the two field keys stay
    // as literal text.
    engine::RegisterStruct<EndlessTreasurePopupModel>()
        .Field("EndlessTreasureStepType", &EndlessTreasurePopupModel::EndlessTreasureStepType)
        .Field("PopupObject", &EndlessTreasurePopupModel::PopupObject);
    // Both layouts go through the same template and differ here only in type and name, so a key
    // changed in the template changes for the three-step and the six-step popup together.
    RegisterEndlessTreasurePopup<EndlessTreasureThreeLayoutPopupUI>(
        EndlessTreasureThreeLayoutPopupUI::kTypeName);
    RegisterEndlessTreasurePopup<EndlessTreasureSixLayoutPopupUI>(
        EndlessTreasureSixLayoutPopupUI::kTypeName);
}

// The one entry point for this feature. It registers controllers, listeners, timers and map button
// types itself and then calls the reward and view helpers, which is why the bottom function lists
// a single endless treasure call.
void RegisterEndlessTreasureTypes() {
    // The two sequence controllers are registered by name with no Field call, so this step binds
    // no members for them.
    di::RegisterComponent<EndlessTreasureMapSequenceController>(
        EndlessTreasureMapSequenceController::kTypeName);
    di::RegisterComponent<EndlessTreasureSessionSequenceController>(
        EndlessTreasureSessionSequenceController::kTypeName);
    di::RegisterComponent<EndlessTreasureMapButtonListener>(
        EndlessTreasureMapButtonListener::kTypeName)
        .Field("_button", &EndlessTreasureMapButtonListener::_button);
    di::RegisterComponent<PurchaseEndlessTreasureCompleteSimpleButtonListener>(
        PurchaseEndlessTreasureCompleteSimpleButtonListener::kTypeName)
        .Field("_button", &PurchaseEndlessTreasureCompleteSimpleButtonListener::_button);
    // The free, rewarded and IAP listeners all bind animationTextPosition, lockObjectAnimator and
    // lockObjectAnimationParent, but no template holds that trio. Changing one of these keys for
    // every treasure button means editing three chains.
    di::RegisterComponent<FreeTreasureButtonListener>(FreeTreasureButtonListener::kTypeName)
        .Field("_button", &FreeTreasureButtonListener::_button)
        .Field("animationTextPosition", &FreeTreasureButtonListener::animationTextPosition)
        .Field("lockObjectAnimator", &FreeTreasureButtonListener::lockObjectAnimator)
        .Field("lockObjectAnimationParent", &FreeTreasureButtonListener::lockObjectAnimationParent);
    // Unlike the free and IAP listeners, this one binds no _button; its buttons come in through
    // claimButton and rewardedButtonController.
    di::RegisterComponent<RewardedTreasureButtonListener>(RewardedTreasureButtonListener::kTypeName)
        .Field("animationTextPosition", &RewardedTreasureButtonListener::animationTextPosition)
        .Field("lockObjectAnimator", &RewardedTreasureButtonListener::lockObjectAnimator)
        .Field("lockObjectAnimationParent",
               &RewardedTreasureButtonListener::lockObjectAnimationParent)
        .Field("rewardedButtonController",
               &RewardedTreasureButtonListener::rewardedButtonController)
        .Field("claimButton", &RewardedTreasureButtonListener::claimButton);
    // The free listener's four fields plus priceText, five in total.
    di::RegisterComponent<IAPTreasureButtonListener>(IAPTreasureButtonListener::kTypeName)
        .Field("_button", &IAPTreasureButtonListener::_button)
        .Field("priceText", &IAPTreasureButtonListener::priceText)
        .Field("animationTextPosition", &IAPTreasureButtonListener::animationTextPosition)
        .Field("lockObjectAnimator", &IAPTreasureButtonListener::lockObjectAnimator)
        .Field("lockObjectAnimationParent", &IAPTreasureButtonListener::lockObjectAnimationParent);
    // updatePeriod and syncWithOthers are the pair that the ticking timers bind; this one adds a
    // text to show the time in. The key there is _timerText with an underscore, while the rewarded
    // step above uses timerText for its own field.
    di::RegisterComponent<RewardedEndlessTreasureTimer>(RewardedEndlessTreasureTimer::kTypeName)
        .Field("updatePeriod", &RewardedEndlessTreasureTimer::updatePeriod)
        .Field("syncWithOthers", &RewardedEndlessTreasureTimer::syncWithOthers)
        .Field("_timerText", &RewardedEndlessTreasureTimer::_timerText);
    // Binds the period pair and no text field.
    di::RegisterComponent<EndlessTreasureWhileActiveDurationTimer>(
        EndlessTreasureWhileActiveDurationTimer::kTypeName)
        .Field("updatePeriod", &EndlessTreasureWhileActiveDurationTimer::updatePeriod)
        .Field("syncWithOthers", &EndlessTreasureWhileActiveDurationTimer::syncWithOthers);
    // The reverse of the timer above: a text and no period pair, so updatePeriod and
    // syncWithOthers are not bound under this type's name.
    di::RegisterComponent<EndlessTreasureTimer>(EndlessTreasureTimer::kTypeName)
        .Field("_timerText", &EndlessTreasureTimer::_timerText);
    di::RegisterComponent<EndlessTreasureMapButtonController>(
        EndlessTreasureMapButtonController::kTypeName)
        .Field("activeTimer", &EndlessTreasureMapButtonController::activeTimer)
        .Field("mapButtonObject", &EndlessTreasureMapButtonController::mapButtonObject);
    di::RegisterComponent<EndlessTreasureMapButtonUI>(EndlessTreasureMapButtonUI::kTypeName)
        .Field("leftNotificationButton", &EndlessTreasureMapButtonUI::leftNotificationButton)
        .Field("MapButtonBgTransform", &EndlessTreasureMapButtonUI::MapButtonBgTransform)
        .Field("mapButtonBgHelper", &EndlessTreasureMapButtonUI::mapButtonBgHelper);
    // The key and the member both spell LayOut with a capital O, while the struct's own name has
    // Layout. Keep the key as it stands when tidying names, since nothing here checks a key's
    // spelling.
    engine::RegisterStruct<LayoutMapButtonBgModel>()
        .Field("EndlessTreasureLayOutType", &LayoutMapButtonBgModel::EndlessTreasureLayOutType)
        .Field("MapButtonBgObject", &LayoutMapButtonBgModel::MapButtonBgObject);
    di::RegisterDataAsset<EndlessTreasureMapButtonBgHelper>(
        EndlessTreasureMapButtonBgHelper::kTypeName)
        .Field("LayoutMapButtonBgModels",
               &EndlessTreasureMapButtonBgHelper::LayoutMapButtonBgModels);
    using Durations = EndlessTreasureShiftAnimationDurationHelper;
    // The field list for this type is not written out here; the template receives the type and the
    // name and takes care of the rest. Look there when a duration is added or renamed.
    RegisterShiftAnimationDurations<Durations>(Durations::kTypeName);
    RegisterEndlessTreasureRewardTypes();
    RegisterEndlessTreasureViewTypes();
}

// Names in this feature are mostly string literals instead of a kTypeName constant, so renaming a
// class does not carry its registered name along. The struct types come first, then the two data
// assets, then one component without fields.
void RegisterRewardedCampaignTypes() {
    engine::RegisterStruct<DefaultRewardedCampaignDataModel>()
        .Field("Description", &DefaultRewardedCampaignDataModel::Description)
        .Field("CampaignSloganLocalizationKey",
               &DefaultRewardedCampaignDataModel::CampaignSloganLocalizationKey)
        .Field("CampaignHeaderLocalizationKey",
               &DefaultRewardedCampaignDataModel::CampaignHeaderLocalizationKey)
        .Field("CampaignPopupBg", &DefaultRewardedCampaignDataModel::CampaignPopupBg)
        .Field("CampaignMapButtonBg", &DefaultRewardedCampaignDataModel::CampaignMapButtonBg);
    using Dictionary = DefaultRewardedCampaignDataHolder::RewardedCampaignDefaultDataDictionary;
    // The dictionary is bound as two separate members, keys and values, and not as a list of
    // pairs. The alias exists because the type is nested inside the holder class.
    engine::RegisterStruct<Dictionary>()
        .Field("keys", &Dictionary::keys)
        .Field("values", &Dictionary::values);
    di::RegisterDataAsset<DefaultRewardedCampaignDataSO>("DefaultRewardedCampaignDataSO")
        .Field("DefaultRewardedData", &DefaultRewardedCampaignDataSO::DefaultRewardedData);
    di::RegisterDataAsset<DefaultRewardedCampaignDataHolder>("DefaultRewardedCampaignDataHolder")
        .Field("defaultRewardedCampaignDataSoList",
               &DefaultRewardedCampaignDataHolder::defaultRewardedCampaignDataSoList)
        .Field("rewardedCampaignDefaultDataDictionary",
               &DefaultRewardedCampaignDataHolder::rewardedCampaignDefaultDataDictionary);
    di::RegisterComponent<RewardedCampaignOnPopupOpenDataActions>(
        "RewardedCampaignOnPopupOpenDataActions");
}

// Holds the pair of period settings and returns the builder, so it serves a bare timer and one
// with extras: RewardedWhileActiveDurationTimer ends with two fields,
// RewardedLifeBannerCountdownTimer with three. The endless treasure timers and PiggyBankTimer
// write the same pair by hand, so a new common setting must be added there as well.
template <class T>
auto RegisterCampaignTimer(const char* name) {
    return di::RegisterComponent<T>(name)
        .Field("updatePeriod", &T::updatePeriod)
        .Field("syncWithOthers", &T::syncWithOthers);
}

// Gives the first, second and third content controllers the same two fields. It returns void, so
// none of the three can add a field at its call.
template <class T>
void RegisterCampaignContentRow(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("giftObjectTemplate", &T::giftObjectTemplate)
        .Field("instantiateTarget", &T::instantiateTarget);
}

// Covers the campaign's timers, map button, popup, content rows and sequence controllers. It is
// separate from RegisterRewardedCampaignTypes, and the bottom function has to call both for the
// feature to be fully registered.
void RegisterRewardedCampaignViewTypes() {
    RegisterCampaignTimer<RewardedWhileActiveDurationTimer>("RewardedWhileActiveDurationTimer");
    RegisterCampaignTimer<RewardedLifeBannerCountdownTimer>("RewardedLifeBannerCountdownTimer")
        .Field("timerText", &RewardedLifeBannerCountdownTimer::timerText);
    // This key has a leading underscore and the life banner timer's timerText above has none. The
    // two are different keys, so one cannot stand in for the other.
    di::RegisterComponent<RewardedCampaignTimer>("RewardedCampaignTimer")
        .Field("_timerText", &RewardedCampaignTimer::_timerText);
    di::RegisterComponent<RewardedCampaignMapButtonListener>("RewardedCampaignMapButtonListener")
        .Field("_button", &RewardedCampaignMapButtonListener::_button);
    di::RegisterComponent<RewardedCampaignPopupMapButtonController>(
        "RewardedCampaignPopupMapButtonController")
        .Field("activeTimer", &RewardedCampaignPopupMapButtonController::activeTimer)
        .Field("mapButtonObject", &RewardedCampaignPopupMapButtonController::mapButtonObject);
    // The map button and popup initializers bind the same parentBackgroundTransform key under two
    // component names; each keeps its own value.
    di::RegisterComponent<RewardedCampaignMapButtonBgInitializer>(
        "RewardedCampaignMapButtonBgInitializer")
        .Field("parentBackgroundTransform",
               &RewardedCampaignMapButtonBgInitializer::parentBackgroundTransform);
    di::RegisterComponent<RewardedCampaignPopupBgInitializer>("RewardedCampaignPopupBgInitializer")
        .Field("parentBackgroundTransform",
               &RewardedCampaignPopupBgInitializer::parentBackgroundTransform);
    di::RegisterComponent<RewardedCampaignSystemEventBehaviour>(
        "RewardedCampaignSystemEventBehaviour")
        .Field("clickButton", &RewardedCampaignSystemEventBehaviour::clickButton);
    engine::RegisterStruct<CampaignRewardContentLocalizationModel>()
        .Field("value", &CampaignRewardContentLocalizationModel::value)
        .Field("valueText", &CampaignRewardContentLocalizationModel::valueText)
        .Field("localizationKey", &CampaignRewardContentLocalizationModel::localizationKey);
    di::RegisterComponent<CampaignSystemStaticCampaignRewardContentLocalization>(
        "CampaignSystemStaticCampaignRewardContentLocalization")
        .Field("localizationModelsList",
               &CampaignSystemStaticCampaignRewardContentLocalization::localizationModelsList);
    di::RegisterComponent<RewardedCampaignButton>("RewardedCampaignButton")
        .Field("claimButton", &RewardedCampaignButton::claimButton)
        .Field("rewardedButtonController", &RewardedCampaignButton::rewardedButtonController);
    // Shares dataHelper, tapToClaimInOutController, sloganText and headerText with
    // RewardedCampaignTestUI below. This one adds eventBehaviour, the test one
    // parentBackgroundTransform, and a change to the common four has to be made twice.
    di::RegisterComponent<RewardedCampaignUI>("RewardedCampaignUI")
        .Field("dataHelper", &RewardedCampaignUI::dataHelper)
        .Field("tapToClaimInOutController", &RewardedCampaignUI::tapToClaimInOutController)
        .Field("sloganText", &RewardedCampaignUI::sloganText)
        .Field("headerText", &RewardedCampaignUI::headerText)
        .Field("eventBehaviour", &RewardedCampaignUI::eventBehaviour);
    RegisterCampaignContentRow<RewardedCampaignFirstContentController>(
        "RewardedCampaignFirstContentController");
    RegisterCampaignContentRow<RewardedCampaignSecondContentController>(
        "RewardedCampaignSecondContentController");
    RegisterCampaignContentRow<RewardedCampaignThirdContentController>(
        "RewardedCampaignThirdContentController");
    // The test screen and the test button are registered unconditionally with the rest; no build
    // switch surrounds them.
    di::RegisterComponent<RewardedCampaignTestUI>("RewardedCampaignTestUI")
        .Field("parentBackgroundTransform", &RewardedCampaignTestUI::parentBackgroundTransform)
        .Field("dataHelper", &RewardedCampaignTestUI::dataHelper)
        .Field("tapToClaimInOutController", &RewardedCampaignTestUI::tapToClaimInOutController)
        .Field("sloganText", &RewardedCampaignTestUI::sloganText)
        .Field("headerText", &RewardedCampaignTestUI::headerText);
    // The two fields of RewardedCampaignButton plus _currentRewardedCampaign.
    di::RegisterComponent<RewardedCampaignTestButton>("RewardedCampaignTestButton")
        .Field("claimButton", &RewardedCampaignTestButton::claimButton)
        .Field("rewardedButtonController", &RewardedCampaignTestButton::rewardedButtonController)
        .Field("_currentRewardedCampaign", &RewardedCampaignTestButton::_currentRewardedCampaign);
    di::RegisterComponent<RewardedCampaignMapSequenceController>(
        "RewardedCampaignMapSequenceController");
    di::RegisterComponent<RewardedCampaignSessionSequenceController>(
        "RewardedCampaignSessionSequenceController");
}

}  // namespace

namespace {

// Sits in a second unnamed namespace block. Within one translation unit both blocks are the same
// namespace, so the templates above can be used from here too.
void RegisterCampaignThemeTypes() {
    // Year, Month and Day are the whole list: no hour or time zone is bound, so a date filled
    // through these keys is no finer than a day.
    engine::RegisterStruct<CustomDateTime>()
        .Field("Year", &CustomDateTime::Year)
        .Field("Month", &CustomDateTime::Month)
        .Field("Day", &CustomDateTime::Day);
    // The slogan, header and map button keys match those of DefaultRewardedCampaignDataModel, but
    // the types are registered separately. Here the popup background is split into a buyer and a
    // non-buyer field where that model has a single CampaignPopupBg.
    engine::RegisterStruct<CampaignPopupDatas>()
        .Field("CampaignSloganLocalizationKey", &CampaignPopupDatas::CampaignSloganLocalizationKey)
        .Field("CampaignHeaderLocalizationKey", &CampaignPopupDatas::CampaignHeaderLocalizationKey)
        .Field("CampaignPopupBuyerBg", &CampaignPopupDatas::CampaignPopupBuyerBg)
        .Field("CampaignPopupNonBuyerBg", &CampaignPopupDatas::CampaignPopupNonBuyerBg)
        .Field("CampaignMapButtonBg", &CampaignPopupDatas::CampaignMapButtonBg)
        .Field("CampaignMapButtonSale", &CampaignPopupDatas::CampaignMapButtonSale);
    // The discounts, like the popup backgrounds, come as a buyer and a non-buyer value under
    // separate keys. Mixing up two members of the same type in such a pair would still compile, so
    // check key against pointer when editing.
    di::RegisterDataAsset<CampaignThemeDatas>("CampaignThemeDatas")
        .Field("StartTimeData", &CampaignThemeDatas::StartTimeData)
        .Field("EndTimeData", &CampaignThemeDatas::EndTimeData)
        .Field("RenewDay", &CampaignThemeDatas::RenewDay)
        .Field("ValidLevel", &CampaignThemeDatas::ValidLevel)
        .Field("PopupDatas", &CampaignThemeDatas::PopupDatas)
        .Field("BigPackageProductSO", &CampaignThemeDatas::BigPackageProductSO)
        .Field("SmallPackageProductSO", &CampaignThemeDatas::SmallPackageProductSO)
        .Field("DiscountPerNonBuyer", &CampaignThemeDatas::DiscountPerNonBuyer)
        .Field("DiscountPerBuyer", &CampaignThemeDatas::DiscountPerBuyer);
    // A different asset from CampaignThemeDatas above despite the close name: this one binds the
    // single field _datas.
    di::RegisterDataAsset<CampaignThemeDataSO>("CampaignThemeDataSO")
        .Field("_datas", &CampaignThemeDataSO::_datas);
    // headerText and headText are two distinct fields, both bound here. Their keys differ by two
    // letters, which is easy to take for a typing slip.
    di::RegisterComponent<CampaignThemeUI>("CampaignThemeUI")
        .Field("dataHelper", &CampaignThemeUI::dataHelper)
        .Field("headerText", &CampaignThemeUI::headerText)
        .Field("packageImage", &CampaignThemeUI::packageImage)
        .Field("badgeObject", &CampaignThemeUI::badgeObject)
        .Field("badgeText", &CampaignThemeUI::badgeText)
        .Field("_buyButton", &CampaignThemeUI::_buyButton)
        .Field("campaignBgTransform", &CampaignThemeUI::campaignBgTransform)
        .Field("sloganText", &CampaignThemeUI::sloganText)
        .Field("headText", &CampaignThemeUI::headText)
        .Field("discountPercentageLocalizationKey",
               &CampaignThemeUI::discountPercentageLocalizationKey);
    using Buy = CampaignThemeBuyButtonListener;
    di::RegisterComponent<Buy>("CampaignThemeBuyButtonListener")
        .Field("_button", &Buy::_button)
        .Field("priceText", &Buy::priceText)
        .Field("beforeDiscountPriceText", &Buy::beforeDiscountPriceText);
    di::RegisterComponent<CampaignThemeButton>("CampaignThemeButton")
        .Field("campaignButton", &CampaignThemeButton::campaignButton)
        .Field("campaignButtonBgTransform", &CampaignThemeButton::campaignButtonBgTransform);
    di::RegisterComponent<CampaignThemeSaleText>("CampaignThemeSaleText");
    di::RegisterComponent<CampaignThemeMapButtonListener>("CampaignThemeMapButtonListener")
        .Field("_button", &CampaignThemeMapButtonListener::_button);
    di::RegisterComponent<CampaignThemeSequenceController>(
        CampaignThemeSequenceController::kTypeName);
    di::RegisterComponent<CampaignThemeSessionSequenceController>(
        CampaignThemeSessionSequenceController::kTypeName);
}

// Registers the feature's configuration and the types used on the win path;
// RegisterPiggyBankViewTypes holds the popup, map button and timer.
void RegisterPiggyBankTypes() {
    // The name passed is the class's kAssetKey, where the other data assets pass a type name
    // constant or a literal.
    di::RegisterDataAsset<PiggyBankConfig>(PiggyBankConfig::kAssetKey)
        .Field("PiggyBanks", &PiggyBankConfig::PiggyBanks)
        .Field("PiggyBankParticles", &PiggyBankConfig::PiggyBankParticles);
    // The level template names the two win steps.
    di::RegisterComponent<TickPiggyBankReward>("TickPiggyBankReward");
    // Neither win step has a Field call: their members are private and the services arrive through
    // Construct. Both names are literals, so renaming a class leaves the name used by the template
    // untouched, and changing a literal means changing the template with it.
    di::RegisterComponent<TickShowPiggyPopup>("TickShowPiggyPopup");
    // These five are the screen's public data members; its services and coroutine handle are
    // private and are not bound. _piggySizeMultiplier starts at 1.0 in the class, so that value
    // holds where nothing else is set. A new bindable member must be reachable from here, which
    // private ones are not.
    di::RegisterComponent<PiggyBankGameWinScreenUI>(PiggyBankGameWinScreenUI::kTypeName)
        .Field("_piggySizeMultiplier", &PiggyBankGameWinScreenUI::_piggySizeMultiplier)
        .Field("_animator", &PiggyBankGameWinScreenUI::_animator)
        .Field("_piggyFull", &PiggyBankGameWinScreenUI::_piggyFull)
        .Field("_piggyNormal", &PiggyBankGameWinScreenUI::_piggyNormal)
        .Field("_spawnPos", &PiggyBankGameWinScreenUI::_spawnPos);
    // Static, so it needs no screen instance. Among the types registered here this is the one with
    // such an extra call, and dropping it would not be noticed when compiling.
    PiggyBankGameWinScreenUI::RegisterNamedMethods();
}

void RegisterPiggyBankViewTypes() {
    using Popup = PiggyBankPopupUI;
    // Inside this function the alias Popup hides the general Popup type that
    // TickShowPiggyPopup::SetCanContinue takes, so here the word means PiggyBankPopupUI. Among the
    // keys, inCurve and outCurve carry no leading underscore, unlike the others in this chain.
    di::RegisterComponent<Popup>(Popup::kTypeName)
        .Field("_piggyBankAnimationController", &Popup::_piggyBankAnimationController)
        .Field("_successiveInOutController", &Popup::_successiveInOutController)
        .Field("_progressText", &Popup::_progressText)
        .Field("_progressBar", &Popup::_progressBar)
        .Field("_midReward", &Popup::_midReward)
        .Field("_midRewardText", &Popup::_midRewardText)
        .Field("_midRewardReached", &Popup::_midRewardReached)
        .Field("_finalRewardText", &Popup::_finalRewardText)
        .Field("_piggyParent", &Popup::_piggyParent)
        .Field("_piggyInPosition", &Popup::_piggyInPosition)
        .Field("_piggyMiddlePosition", &Popup::_piggyMiddlePosition)
        .Field("_piggyOutPosition", &Popup::_piggyOutPosition)
        .Field("_animationTextPosition", &Popup::_animationTextPosition)
        .Field("inCurve", &Popup::inCurve)
        .Field("outCurve", &Popup::outCurve)
        .Field("_freeClaimButton", &Popup::_freeClaimButton)
        .Field("_paidClaimButton", &Popup::_paidClaimButton)
        .Field("_freeGreyButton", &Popup::_freeGreyButton)
        .Field("_paidGreyButton", &Popup::_paidGreyButton)
        .Field("_piggyBankPopover", &Popup::_piggyBankPopover)
        .Field("_progressBarFullParticle", &Popup::_progressBarFullParticle)
        .Field("_piggyBankInfoButton", &Popup::_piggyBankInfoButton)
        .Field("_coinInOutStartPosition", &Popup::_coinInOutStartPosition)
        .Field("_crackedPiggyImages", &Popup::_crackedPiggyImages)
        .Field("_mainCrackedPiggyImage", &Popup::_mainCrackedPiggyImage);
    di::RegisterComponent<PiggyBankAnimationController>(PiggyBankAnimationController::kTypeName)
        .Field("_piggyBankScrollerController",
               &PiggyBankAnimationController::_piggyBankScrollerController);
    // Binds the animation controller, as the popup does; the paid listener below binds a price
    // text in its place.
    di::RegisterComponent<PiggyBankFreeStepClaimButtonListener>(
        PiggyBankFreeStepClaimButtonListener::kTypeName)
        .Field("_button", &PiggyBankFreeStepClaimButtonListener::_button)
        .Field("_piggyBankAnimationController",
               &PiggyBankFreeStepClaimButtonListener::_piggyBankAnimationController);
    // The key here is priceText, while the grey paid button just below uses _priceText. Copying
    // one chain over the other would bind under the wrong key.
    di::RegisterComponent<PiggyBankPaidStepClaimButtonListener>(
        PiggyBankPaidStepClaimButtonListener::kTypeName)
        .Field("_button", &PiggyBankPaidStepClaimButtonListener::_button)
        .Field("priceText", &PiggyBankPaidStepClaimButtonListener::priceText);
    di::RegisterComponent<PiggyBankGreyPaidStepButtonListener>(
        PiggyBankGreyPaidStepButtonListener::kTypeName)
        .Field("_button", &PiggyBankGreyPaidStepButtonListener::_button)
        .Field("_priceText", &PiggyBankGreyPaidStepButtonListener::_priceText);
    // The popup's and the screen's info buttons have identical field lists and stay apart by type
    // and registered name.
    di::RegisterComponent<PiggyBankPopupInfoButtonListener>(
        PiggyBankPopupInfoButtonListener::kTypeName)
        .Field("_button", &PiggyBankPopupInfoButtonListener::_button);
    di::RegisterComponent<PiggyBankScreenInfoButtonListener>(
        PiggyBankScreenInfoButtonListener::kTypeName)
        .Field("_button", &PiggyBankScreenInfoButtonListener::_button);
    di::RegisterComponent<PiggyBankInfoScreenUI>(PiggyBankInfoScreenUI::kTypeName);
    di::RegisterComponent<PiggyBankScrollerController>(PiggyBankScrollerController::kTypeName)
        .Field("_content", &PiggyBankScrollerController::_content)
        .Field("_piggyBankCellViewPrefab", &PiggyBankScrollerController::_piggyBankCellViewPrefab)
        .Field("_piggyBankCellViewWidth", &PiggyBankScrollerController::_piggyBankCellViewWidth);
    using Cell = PiggyBankCellView;
    // Four keys also appear in the popup's chain: _animationTextPosition, _piggyParent,
    // _crackedPiggyImages and _mainCrackedPiggyImage. The cell has its own members for them, so
    // they are filled independently of the popup.
    di::RegisterComponent<Cell>(Cell::kTypeName)
        .Field("_animationTextPosition", &Cell::_animationTextPosition)
        .Field("_piggyParent", &Cell::_piggyParent)
        .Field("_tickObject", &Cell::_tickObject)
        .Field("_piggyStepText", &Cell::_piggyStepText)
        .Field("_lockAnimator", &Cell::_lockAnimator)
        .Field("_cellButton", &Cell::_cellButton)
        .Field("_arrowImages", &Cell::_arrowImages)
        .Field("_crackedPiggyImages", &Cell::_crackedPiggyImages)
        .Field("_mainCrackedPiggyImage", &Cell::_mainCrackedPiggyImage);
    using Visual = PiggyBankVisualController;
    // Dark and normal materials are two separate fields with near-identical keys; swapping their
    // pointers would compile if the member types match.
    di::RegisterComponent<Visual>(Visual::kTypeName)
        .Field("_piggyMainImage", &Visual::_piggyMainImage)
        .Field("_piggyImages", &Visual::_piggyImages)
        .Field("_glowGO", &Visual::_glowGO)
        .Field("_piggyBankDarkMaterials", &Visual::_piggyBankDarkMaterials)
        .Field("_piggyBankNormalMaterials", &Visual::_piggyBankNormalMaterials);
    using Button = PiggyBankMapButtonController;
    di::RegisterComponent<Button>(Button::kTypeName)
        .Field("_mapButtonInOut", &Button::_mapButtonInOut)
        .Field("_buttonParent", &Button::_buttonParent)
        .Field("_notifGroup", &Button::_notifGroup)
        .Field("_notifText", &Button::_notifText)
        .Field("_progressBar", &Button::_progressBar)
        .Field("_claimGroup", &Button::_claimGroup)
        .Field("_finishedGroup", &Button::_finishedGroup)
        .Field("_timerText", &Button::_timerText);
    di::RegisterComponent<PiggyBankMapButtonListener>(PiggyBankMapButtonListener::kTypeName)
        .Field("_button", &PiggyBankMapButtonListener::_button);
    // Writes out the two fields of RegisterCampaignTimer by hand and adds _timerText, so edits to
    // that template do not reach this timer.
    di::RegisterComponent<PiggyBankTimer>(PiggyBankTimer::kTypeName)
        .Field("updatePeriod", &PiggyBankTimer::updatePeriod)
        .Field("syncWithOthers", &PiggyBankTimer::syncWithOthers)
        .Field("_timerText", &PiggyBankTimer::_timerText);
    di::RegisterComponent<PiggyBankSequenceController>(PiggyBankSequenceController::kTypeName);
}

}  // namespace

// Each feature's views and elements register here as they are built.
void RegisterLiveFeaturesTypes() {
    // Also brings in the endless treasure reward and view types through its nested calls; listing
    // those helpers here as well would register them twice.
    RegisterEndlessTreasureTypes();
    RegisterRewardedCampaignTypes();
    RegisterRewardedCampaignViewTypes();
    RegisterCampaignThemeTypes();
    // The piggy bank needs this call and the next: this one covers the config and win screen, the
    // next the popup and map views. A new helper has to be added to this list, since defining it
    // above registers nothing by itself.
    RegisterPiggyBankTypes();
    RegisterPiggyBankViewTypes();
}

}  // namespace pev
