/*
 * Registers the components, data assets and plain structs of the reward features, tying the name
 * of each editor field to the C++ member that holds it. RegisterRewardFeaturesTypes is the one
 * entry point and calls a function per feature; those functions are local to this file. Each
 * registration starts with the type, adds a name where the type is a component or an asset, and
 * chains one Field call per member. The compiler checks the member pointers but not the strings,
 * so a misspelt field name still builds.
 */
#include "reward_features/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"
#include "reward_features/cross_promo/cross_promo_sequence_controller_new.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"
#include "reward_features/cross_promo/views/cross_promo_views.h"
#include "reward_features/daily_reward/chest/daily_reward_big_reward_claim_controller.h"
#include "reward_features/daily_reward/chest/daily_reward_chest_in_out_controller.h"
#include "reward_features/daily_reward/popup/daily_reward_popover.h"
#include "reward_features/daily_reward/popup/daily_reward_popup.h"
#include "reward_features/daily_reward/sequence/daily_reward_session_sequence_controller.h"
#include "reward_features/level_reach/tick_level_reach_reward.h"
#include "reward_features/meta_reward/meta_reward_elements.h"
#include "reward_features/reach/reach_claim_controllers.h"
#include "reward_features/reach/reach_progress_bars.h"
#include "reward_features/shop_rewards/ui/shop_reward_step_views.h"
#include "reward_features/shop_rewards/ui/shop_rewards_banner.h"
#include "reward_features/star_reach/star_reach_map_button.h"
#include "reward_features/star_reach/tick_star_reach_reward.h"
#include "ui/audio/audio_controller.h"

namespace pev {

namespace {

// The fields every shop step view shares.
template <class T>
auto RegisterShopStepView(const char* name) {
    // The registration is returned so that a caller can chain the fields only its own view has.
    // Members are named through T, so a view that lacks one of these 17 does not compile, and a
    // field added here must exist in all four views registered below.
    return di::RegisterComponent<T>(name)
        .Field("isTutorialStep", &T::isTutorialStep)
        .Field("consumableItemUIHelper", &T::consumableItemUIHelper)
        .Field("floatInOutController", &T::floatInOutController)
        .Field("claimButton", &T::claimButton)
        .Field("lockButton", &T::lockButton)
        .Field("claimedButton", &T::claimedButton)
        .Field("rewardImage", &T::rewardImage)
        .Field("rewardCount", &T::rewardCount)
        .Field("chestImage", &T::chestImage)
        .Field("lockObject", &T::lockObject)
        .Field("holeImage", &T::holeImage)
        .Field("lockedHoleBackground", &T::lockedHoleBackground)
        .Field("unlockedHoleBackground", &T::unlockedHoleBackground)
        .Field("exclamationMark", &T::exclamationMark)
        .Field("popoverPrefab", &T::popoverPrefab)
        .Field("popoverButton", &T::popoverButton)
        .Field("popoverParent", &T::popoverParent);
}

void RegisterShopRewardsTypes() {
    // This view and ShopRewardsTutorialStep add nothing to the shared list. Each still needs its
    // own call, because the registration belongs to the concrete type and its name.
    RegisterShopStepView<FreeShopRewardStepViewTutorial>("FreeShopRewardStepViewTutorial");
    // The three fields chained here come on top of the shared 17, so this view registers 20 in
    // all. They stay out of the helper because the other step views would then have to declare
    // them too.
    RegisterShopStepView<CurrencyShopRewardStepView>("CurrencyShopRewardStepView")
        .Field("currencyText", &CurrencyShopRewardStepView::currencyText)
        .Field("discountText", &CurrencyShopRewardStepView::discountText)
        .Field("discountBadge", &CurrencyShopRewardStepView::discountBadge);
    RegisterShopStepView<RewardedShopRewardStepView>("RewardedShopRewardStepView")
        .Field("rewardedButtonController", &RewardedShopRewardStepView::rewardedButtonController);
    RegisterShopStepView<ShopRewardsTutorialStep>("ShopRewardsTutorialStep");
    // The banner and the timer are registered directly, not through the helper, because they have
    // none of the step view fields in their lists.
    di::RegisterComponent<ShopRewardsBanner>("ShopRewardsBanner")
        .Field("layoutGroup", &ShopRewardsBanner::layoutGroup)
        .Field("freeGroup", &ShopRewardsBanner::freeGroup)
        .Field("currencyGroup", &ShopRewardsBanner::currencyGroup)
        .Field("videoGroup", &ShopRewardsBanner::videoGroup);
    di::RegisterComponent<ShopRewardsTimer>("ShopRewardsTimer")
        .Field("timerText", &ShopRewardsTimer::timerText);
}

void RegisterDailyRewardTypes() {
    // A struct is registered by type alone, with no name string, unlike the components and assets
    // around it. Its field names follow the members' exact spelling, capitals included, so
    // renaming a member here means deciding separately whether the string changes too.
    engine::RegisterStruct<DailyRewardPopupGrid>()
        .Field("RewardDataImage", &DailyRewardPopupGrid::RewardDataImage)
        .Field("RewardDataText", &DailyRewardPopupGrid::RewardDataText)
        .Field("RewardBackground", &DailyRewardPopupGrid::RewardBackground)
        .Field("RewardDarkBackground", &DailyRewardPopupGrid::RewardDarkBackground)
        .Field("RewardTick", &DailyRewardPopupGrid::RewardTick);
    // The leading underscore is part of these field names. A member named in a Field call must
    // also be accessible from this file, so making one private without granting access breaks the
    // build here.
    di::RegisterComponent<DailyRewardPopupManager>("DailyRewardPopupManager")
        .Field("_dailyRewardPopupGridList", &DailyRewardPopupManager::_dailyRewardPopupGridList)
        .Field("_dailyRewardDayIndexList", &DailyRewardPopupManager::_dailyRewardDayIndexList)
        .Field("_defaultRewardBackground", &DailyRewardPopupManager::_defaultRewardBackground)
        .Field("_currentRewardBackground", &DailyRewardPopupManager::_currentRewardBackground)
        .Field("_consumableItemUI", &DailyRewardPopupManager::_consumableItemUI);
    engine::RegisterStruct<DailyRewardBigSlider>()
        .Field("Tick", &DailyRewardBigSlider::Tick)
        .Field("GreenBackground", &DailyRewardBigSlider::GreenBackground)
        .Field("BlueBackground", &DailyRewardBigSlider::BlueBackground)
        .Field("StreakIndexGO", &DailyRewardBigSlider::StreakIndexGO);
    engine::RegisterStruct<DailyRewardBigRewards>()
        .Field("RewardImage", &DailyRewardBigRewards::RewardImage)
        .Field("RewardCountText", &DailyRewardBigRewards::RewardCountText);
    using Track = DailyRewardBigRewardUIManager;
    // The alias only shortens the member pointers. The registered name is the full string, so
    // renaming the alias changes nothing outside this function.
    di::RegisterComponent<Track>("DailyRewardBigRewardUIManager")
        .Field("_slider", &Track::_slider)
        .Field("_sliderProperties", &Track::_sliderProperties)
        .Field("_streakIndex", &Track::_streakIndex)
        .Field("_dailyRewardBigRewardsList", &Track::_dailyRewardBigRewardsList);
    // No fields are chained, so this registers the type under its name and ties no editor value to
    // a member. A field added to the class later needs a Field call here.
    di::RegisterComponent<DailyRewardBigRewardSliderController>(
        "DailyRewardBigRewardSliderController");
    using Claim = DailyRewardClaimButtonListener;
    // The list covers the button, its text and its animation as well as the other daily reward
    // objects this listener refers to. The last field is wrapped only for length; name and pointer
    // are still a single pair.
    di::RegisterComponent<Claim>("DailyRewardClaimButtonListener")
        .Field("_button", &Claim::_button)
        .Field("_inOutController", &Claim::_inOutController)
        .Field("_buttonText", &Claim::_buttonText)
        .Field("_dailyRewardPopupManager", &Claim::_dailyRewardPopupManager)
        .Field("_dailyRewardBigRewardUIManager", &Claim::_dailyRewardBigRewardUIManager)
        .Field("_dailyRewardBigRewardClaimController",
               &Claim::_dailyRewardBigRewardClaimController);
    using ChestClaim = DailyRewardBigRewardClaimController;
    di::RegisterComponent<ChestClaim>("DailyRewardBigRewardClaimController")
        .Field("_chestInOutControllerReferences", &ChestClaim::_chestInOutControllerReferences)
        .Field("_dailyRewardBigRewardUIManager", &ChestClaim::_dailyRewardBigRewardUIManager)
        .Field("_chestEndPosition", &ChestClaim::_chestEndPosition)
        .Field("_chestScreenReferenceHolder", &ChestClaim::_chestScreenReferenceHolder);
    using ChestFlight = DailyRewardChestInOutController;
    // This one is a data asset, not a component, so it goes through RegisterDataAsset. Changing
    // the class from one kind to the other means changing this call as well. The names mix
    // spellings with and without an underscore, and each must be kept as it stands.
    di::RegisterDataAsset<ChestFlight>("DailyRewardChestInOutController")
        .Field("_consumableDataItemHelper", &ChestFlight::_consumableDataItemHelper)
        .Field("UsingButtonActivator", &ChestFlight::UsingButtonActivator)
        .Field("chestObjectPrefabs", &ChestFlight::chestObjectPrefabs)
        .Field("willWait", &ChestFlight::willWait)
        .Field("inoutAnimationInterval", &ChestFlight::inoutAnimationInterval)
        .Field("exitChestAnimationDuration", &ChestFlight::exitChestAnimationDuration)
        .Field("_chestAnimationCurve", &ChestFlight::_chestAnimationCurve)
        .Field("chestJumpPower", &ChestFlight::chestJumpPower)
        .Field("chestJumpDuration", &ChestFlight::chestJumpDuration);
    di::RegisterComponent<DailyRewardPopover>("DailyRewardPopover")
        .Field("chestButtons", &DailyRewardPopover::chestButtons)
        .Field("dailyRewardChestPopover", &DailyRewardPopover::dailyRewardChestPopover)
        .Field("popoverArrowPosition", &DailyRewardPopover::popoverArrowPosition)
        .Field("popoverRightTransform", &DailyRewardPopover::popoverRightTransform)
        .Field("popoverLeftTransform", &DailyRewardPopover::popoverLeftTransform)
        .Field("_index", &DailyRewardPopover::_index);
    // The name comes from the class's own constant, which keeps it in one place. Where a literal
    // is used instead, as for the popover above, the string has to be kept in step by hand.
    di::RegisterComponent<DailyRewardSessionSequenceController>(
        DailyRewardSessionSequenceController::kTypeName);
}

void RegisterReachTypes() {
    // The star step's kTypeName does double duty: the star claim screen also uses it as the step
    // name when it looks up and writes the paid-win note. Changing the constant therefore changes
    // that lookup along with the registration.
    di::RegisterComponent<TickStarReachReward>(TickStarReachReward::kTypeName);
    di::RegisterComponent<TickLevelReachReward>(TickLevelReachReward::kTypeName);
    using Star = StarReachChestClaimController;
    // The four members are declared in the shared base ReachChestClaimScreen and are reached here
    // through the derived type. The injected parts, such as the controller and the signal bus, are
    // not listed because they arrive through Construct.
    di::RegisterComponent<Star>(Star::kTypeName)
        .Field("chestObjectPrefab", &Star::chestObjectPrefab)
        .Field("exitChestAnimationDuration", &Star::exitChestAnimationDuration)
        .Field("consumableItemUIHelper", &Star::consumableItemUIHelper)
        .Field("chestScreenReferenceHolder", &Star::chestScreenReferenceHolder);
    using Level = LevelReachChestClaimController;
    // The item helper's field name has a leading underscore here and none in the star screen's
    // list, although both lead to the same base member. Folding the two lists into one helper
    // would have to keep that difference.
    di::RegisterComponent<Level>(Level::kTypeName)
        .Field("chestObjectPrefab", &Level::chestObjectPrefab)
        .Field("exitChestAnimationDuration", &Level::exitChestAnimationDuration)
        .Field("_consumableItemUIHelper", &Level::consumableItemUIHelper)
        .Field("chestScreenReferenceHolder", &Level::chestScreenReferenceHolder);
    // Only the slider and its text are set from the editor. The fill time is the constant
    // kFillDuration, so the 0.8 seconds can be changed only in code.
    di::RegisterComponent<LevelReachProgressBarUI>(LevelReachProgressBarUI::kTypeName)
        .Field("levelReachSlider", &LevelReachProgressBarUI::levelReachSlider)
        .Field("levelReachSliderText", &LevelReachProgressBarUI::levelReachSliderText);
    // The coroutine tests each of these references before use. Without a slider it ends at once,
    // while an absent text, particle or tween sequence only leaves out its own part.
    di::RegisterComponent<StarReachProgressBarUI>(StarReachProgressBarUI::kTypeName)
        .Field("starReachSlider", &StarReachProgressBarUI::starReachSlider)
        .Field("starReachSliderText", &StarReachProgressBarUI::starReachSliderText)
        .Field("starReachParticle", &StarReachProgressBarUI::starReachParticle)
        .Field("completeTweenSequence", &StarReachProgressBarUI::completeTweenSequence);
    using StarButton = StarReachMapButtonController;
    // The map button, its listener and the popup are three separate registrations, each with its
    // own field list, so a field moved from one class to another has to move here too.
    di::RegisterComponent<StarButton>(StarButton::kTypeName)
        .Field("_mapButtonInOut", &StarButton::_mapButtonInOut)
        .Field("_buttonParent", &StarButton::_buttonParent)
        .Field("_progressBar", &StarButton::_progressBar)
        .Field("_claimGroup", &StarButton::_claimGroup);
    di::RegisterComponent<StarReachMapButtonListener>(StarReachMapButtonListener::kTypeName)
        .Field("_button", &StarReachMapButtonListener::_button);
    di::RegisterComponent<StarReachPopupUI>(StarReachPopupUI::kTypeName)
        .Field("progressBar", &StarReachPopupUI::progressBar)
        .Field("progressText", &StarReachPopupUI::progressText);
}

void RegisterMetaRewardTypes() {
    // The meta reward step is registered by name alone, while the chest claim that follows has one
    // editor field.
    di::RegisterComponent<GiveMetaReward>(GiveMetaReward::kTypeName);
    di::RegisterComponent<MetaRewardChestClaim>(MetaRewardChestClaim::kTypeName)
        .Field("conceptChestInOutController", &MetaRewardChestClaim::conceptChestInOutController);
}

void RegisterCrossPromoTypes() {
    using Game = CrossPromoInGameDataModel;
    // The in-game model is a struct without a name, registered next to the asset below that has
    // the list of games. A member added to the struct needs its own Field call here, since the
    // asset's registration names only the list itself.
    engine::RegisterStruct<Game>()
        .Field("GameName", &Game::GameName)
        .Field("MapButtonBg", &Game::MapButtonBg)
        .Field("PopupBg", &Game::PopupBg)
        .Field("NewLevelsButtonBg", &Game::NewLevelsButtonBg)
        .Field("HeaderLocalizationKey", &Game::HeaderLocalizationKey)
        .Field("SloganLocalizationKey", &Game::SloganLocalizationKey);
    using Games = CrossPromoInGameDataSo;
    // The asset has two fields: the header key for the new levels screen and the list of games.
    // The first is split over two lines for length only.
    di::RegisterDataAsset<Games>("CrossPromoInGameDataSo")
        .Field("_crossPromoNewLevelsHeaderLocalizationKey",
               &Games::_crossPromoNewLevelsHeaderLocalizationKey)
        .Field("_crossPromoInGameDataList", &Games::_crossPromoInGameDataList);
    using Popup = CrossPromoPopupUI;
    di::RegisterComponent<Popup>("CrossPromoPopupUI")
        .Field("bgTransform", &Popup::bgTransform)
        .Field("headerText", &Popup::headerText)
        .Field("sloganText", &Popup::sloganText)
        .Field("buttonText", &Popup::buttonText)
        .Field("doNotShowAgainText", &Popup::doNotShowAgainText);
    // Five listeners in this function use the same field name, _button. The names do not clash,
    // because each Field call belongs to the registration it is chained to.
    di::RegisterComponent<CrossPromoPopupButtonListener>("CrossPromoPopupButtonListener")
        .Field("_button", &CrossPromoPopupButtonListener::_button);
    using Off = CrossPromoDoNotShowAgainButtonListener;
    di::RegisterComponent<Off>("CrossPromoDoNotShowAgainButtonListener")
        .Field("_button", &Off::_button);
    di::RegisterComponent<CrossPromoMapButtonController>("CrossPromoMapButtonController")
        .Field("_mapButtonTransform", &CrossPromoMapButtonController::_mapButtonTransform);
    di::RegisterComponent<CrossPromoMapButtonUI>("CrossPromoMapButtonUI")
        .Field("bgTransform", &CrossPromoMapButtonUI::bgTransform);
    di::RegisterComponent<CrossPromoMapButtonListener>("CrossPromoMapButtonListener")
        .Field("_button", &CrossPromoMapButtonListener::_button);
    // Groups the button, position and text of one game. The controller registered next has two
    // separate fields for such models, first and second, not a list, so a third game would need a
    // new member and a new Field call.
    engine::RegisterStruct<CrossPromoNewLevelModels>()
        .Field("GameButton", &CrossPromoNewLevelModels::GameButton)
        .Field("GameBgPosition", &CrossPromoNewLevelModels::GameBgPosition)
        .Field("GameButtonText", &CrossPromoNewLevelModels::GameButtonText);
    using NewLevels = CrossPromoNewLevelsComingUIController;
    di::RegisterComponent<NewLevels>("CrossPromoNewLevelsComingUIController")
        .Field("_firstGameModel", &NewLevels::_firstGameModel)
        .Field("_secondGameModel", &NewLevels::_secondGameModel)
        .Field("_crossPromoHeaderText", &NewLevels::_crossPromoHeaderText);
    using First = CrossPromoNewLevelsComingFirstGameButtonListener;
    // The first and second game buttons have a listener class each, so each gets a registration
    // under its own name even though the field lists are alike.
    di::RegisterComponent<First>("CrossPromoNewLevelsComingFirstGameButtonListener")
        .Field("_button", &First::_button);
    using Second = CrossPromoNewLevelsComingSecondGameButtonListener;
    di::RegisterComponent<Second>("CrossPromoNewLevelsComingSecondGameButtonListener")
        .Field("_button", &Second::_button);
    di::RegisterComponent<CrossPromoSequenceController>(CrossPromoSequenceController::kTypeName);
}

}  // namespace

// The functions above are local to this file, so their types are registered only through this
// call. A new feature's function has to be added to the list; if it is left out, the code still
// compiles but its types stay unregistered.
void RegisterRewardFeaturesTypes() {
    RegisterCrossPromoTypes();
    RegisterShopRewardsTypes();
    RegisterDailyRewardTypes();
    RegisterMetaRewardTypes();
    RegisterReachTypes();
}

}  // namespace pev
