#include "live_events/register_types.h"

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/daily_event/gameplay/daily_event_gameplay_in_out.h"
#include "live_events/daily_event/gameplay/daily_event_in_out_parameters.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "live_events/win_streak/screens/win_streak_screens.h"
#include "live_events/win_streak/timers/win_streak_timers.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/skeleton/skeleton_animation.h"

namespace pev {
namespace {

template <class Kind>
void RegisterDailyEventKind() {
    di::RegisterDataAsset<Kind>(Kind::kTypeName).template Inherit<DailyEventType>();
}

void RegisterDailyEventTypes() {
    di::RegisterDataAsset<DailyEventType>("DailyEventType")
        .Field("EventIcon", &DailyEventType::EventIcon)
        .Field("MapInOutObject", &DailyEventType::MapInOutObject)
        .Field("GameplayInOutObject", &DailyEventType::GameplayInOutObject)
        .Field("TargetPopupBackground", &DailyEventType::TargetPopupBackground)
        .Field("TitleLocalization", &DailyEventType::TitleLocalization)
        .Field("TargetPopupDescriptionLocalization",
               &DailyEventType::TargetPopupDescriptionLocalization);
    RegisterDailyEventKind<DailyEventTypeBlank>();
    RegisterDailyEventKind<DailyEventTypeBlueBall>();
    RegisterDailyEventKind<DailyEventTypeBomb>();
    RegisterDailyEventKind<DailyEventTypeCrossRocket>();
    RegisterDailyEventKind<DailyEventTypeFirstTry>();
    RegisterDailyEventKind<DailyEventTypeGreenBall>();
    RegisterDailyEventKind<DailyEventTypePinkBall>();
    RegisterDailyEventKind<DailyEventTypePurpleBall>();
    RegisterDailyEventKind<DailyEventTypeRedBall>();
    RegisterDailyEventKind<DailyEventTypeRemainingMoves>();
    RegisterDailyEventKind<DailyEventTypeRocket>();
    RegisterDailyEventKind<DailyEventTypeThreeStars>();
    RegisterDailyEventKind<DailyEventTypeYellowBall>();
    di::RegisterDataAsset<DailyEventTypesPlaceHolder>(DailyEventTypesPlaceHolder::kTypeName)
        .Field("EventTypes", &DailyEventTypesPlaceHolder::EventTypes);
    di::RegisterDataAsset<DailyEventInOutParameters>(DailyEventInOutParameters::kTypeName)
        .Field("mapInOutDuration", &DailyEventInOutParameters::mapInOutDuration)
        .Field("mapInOutWaitDuration", &DailyEventInOutParameters::mapInOutWaitDuration)
        .Field("mapInOutBackgroundOpenDuration",
               &DailyEventInOutParameters::mapInOutBackgroundOpenDuration)
        .Field("mapInOutBackgroundCloseDuration",
               &DailyEventInOutParameters::mapInOutBackgroundCloseDuration)
        .Field("mapInOutScaleDuration", &DailyEventInOutParameters::mapInOutScaleDuration)
        .Field("scaleCurve", &DailyEventInOutParameters::scaleCurve)
        .Field("jumpPower", &DailyEventInOutParameters::jumpPower)
        .Field("mapInOutEase", &DailyEventInOutParameters::mapInOutEase)
        .Field("gameInOutDuration", &DailyEventInOutParameters::gameInOutDuration)
        .Field("gameInOutOffSetY", &DailyEventInOutParameters::gameInOutOffSetY)
        .Field("gameInOutFadeValue", &DailyEventInOutParameters::gameInOutFadeValue);
    di::RegisterComponent<DailyEventGameplayInOut>(DailyEventGameplayInOut::kTypeName)
        .Field("spriteRenderer", &DailyEventGameplayInOut::spriteRenderer)
        .Field("text", &DailyEventGameplayInOut::text)
        .Field("dailyEventInOutParameters", &DailyEventGameplayInOut::dailyEventInOutParameters);
    di::RegisterComponent<DailyEventMatch3GameplayController>(
        DailyEventMatch3GameplayController::kTypeName);
}

void RegisterWinStreakLadderTypes() {
    // The cat's skeleton player; nothing else in the game plays skeletons.
    skeleton::RegisterSkeletonTypes();
    di::RegisterDataAsset<WinStreakChestHelper>(WinStreakChestHelper::kTypeName)
        .Field("firstPartWinStreakChestList", &WinStreakChestHelper::firstPartWinStreakChestList)
        .Field("randomWinStreakChestList", &WinStreakChestHelper::randomWinStreakChestList)
        .Field("finalChest", &WinStreakChestHelper::finalChest);
    di::RegisterDataAsset<WinStreakAnimationControllerDurationHelper>(
        WinStreakAnimationControllerDurationHelper::kTypeName)
        .Field("FullProgressEase", &WinStreakAnimationControllerDurationHelper::FullProgressEase)
        .Field("PartialProgressEaseUp",
               &WinStreakAnimationControllerDurationHelper::PartialProgressEaseUp)
        .Field("PartialProgressEaseDown",
               &WinStreakAnimationControllerDurationHelper::PartialProgressEaseDown)
        .Field("FullProgressDuration",
               &WinStreakAnimationControllerDurationHelper::FullProgressDuration)
        .Field("PartialProgressDurationMin",
               &WinStreakAnimationControllerDurationHelper::PartialProgressDurationMin)
        .Field("PartialProgressDurationMax",
               &WinStreakAnimationControllerDurationHelper::PartialProgressDurationMax);
    di::RegisterComponent<WinStreakProgressBarUI>(WinStreakProgressBarUI::kTypeName)
        .Field("_progressBarFill", &WinStreakProgressBarUI::_progressBarFill)
        .Field("_completedBadgeImage", &WinStreakProgressBarUI::_completedBadgeImage)
        .Field("_firstCompletedBadgeImage", &WinStreakProgressBarUI::_firstCompletedBadgeImage)
        .Field("_badgeStepText", &WinStreakProgressBarUI::_badgeStepText)
        .Field("_firstStepBadge", &WinStreakProgressBarUI::_firstStepBadge)
        .Field("_claimButton", &WinStreakProgressBarUI::_claimButton)
        .Field("_progressBarLineObjectContainer",
               &WinStreakProgressBarUI::_progressBarLineObjectContainer)
        .Field("_lineTemplate", &WinStreakProgressBarUI::_lineTemplate);
    di::RegisterComponent<WinStreakStepUI>(WinStreakStepUI::kTypeName)
        .Field("winStreakChestHelper", &WinStreakStepUI::winStreakChestHelper)
        .Field("catHomeInitPosition", &WinStreakStepUI::catHomeInitPosition)
        .Field("popoverObject", &WinStreakStepUI::popoverObject)
        .Field("topPopoverPosition", &WinStreakStepUI::topPopoverPosition)
        .Field("bottomPopoverPosition", &WinStreakStepUI::bottomPopoverPosition)
        .Field("popoverButton", &WinStreakStepUI::popoverButton)
        .Field("catHomePopoverButton", &WinStreakStepUI::catHomePopoverButton);
    di::RegisterComponent<WinStreakMainPopupController>(WinStreakMainPopupController::kTypeName)
        .Field("_stepTemplate", &WinStreakMainPopupController::_stepTemplate)
        .Field("_finalStepTemplate", &WinStreakMainPopupController::_finalStepTemplate)
        .Field("_progressBarTemplate", &WinStreakMainPopupController::_progressBarTemplate)
        .Field("_templeInstantiatePoint", &WinStreakMainPopupController::_templeInstantiatePoint)
        .Field("_progressBarInstantiatePoint",
               &WinStreakMainPopupController::_progressBarInstantiatePoint)
        .Field("_scrollRect", &WinStreakMainPopupController::_scrollRect)
        .Field("_headerText", &WinStreakMainPopupController::_headerText)
        .Field("_claimAllButtonBackground",
               &WinStreakMainPopupController::_claimAllButtonBackground)
        .Field("_claimAllButton", &WinStreakMainPopupController::_claimAllButton)
        .Field("winStreakChestHelper", &WinStreakMainPopupController::winStreakChestHelper);
    di::RegisterComponent<WinStreakMainPopupAnimationController>(
        WinStreakMainPopupAnimationController::kTypeName)
        .Field("_winStreakMainPopupController",
               &WinStreakMainPopupAnimationController::_winStreakMainPopupController)
        .Field("skeletonAnimation", &WinStreakMainPopupAnimationController::skeletonAnimation)
        .Field("characterRectTransform",
               &WinStreakMainPopupAnimationController::characterRectTransform)
        .Field("progressText", &WinStreakMainPopupAnimationController::progressText)
        .Field("_winStreakAnimationControllerDurationHelper",
               &WinStreakMainPopupAnimationController::_winStreakAnimationControllerDurationHelper);
}

}  // namespace

void RegisterLiveEventsTypes() {
    RegisterDailyEventTypes();
    di::RegisterDataAsset<BattlePassConfig>(BattlePassConfig::kTypeName)
        .Field("ReminderPopupCheckPoints", &BattlePassConfig::ReminderPopupCheckPoints)
        .Field("ChestSprites", &BattlePassConfig::ChestSprites);
    RegisterWinStreakLadderTypes();
    di::RegisterComponent<WinStreakInfoPopup>(WinStreakInfoPopup::kTypeName);
    di::RegisterComponent<WinScreenUnclaimedRewardScreenUI>(
        WinScreenUnclaimedRewardScreenUI::kTypeName)
        .Field("_rewardTemplate", &WinScreenUnclaimedRewardScreenUI::_rewardTemplate)
        .Field("_rewardsParentTransform",
               &WinScreenUnclaimedRewardScreenUI::_rewardsParentTransform);
    di::RegisterComponent<WinStreakUnclaimedScreenReward>(WinStreakUnclaimedScreenReward::kTypeName)
        .Field("_uiHelper", &WinStreakUnclaimedScreenReward::_uiHelper)
        .Field("_rewardImage", &WinStreakUnclaimedScreenReward::_rewardImage)
        .Field("_rewardCount", &WinStreakUnclaimedScreenReward::_rewardCount);
    di::RegisterComponent<WinStreakWhileActiveDurationTimer>("WinStreakWhileActiveDurationTimer")
        .Field("_timerText", &WinStreakWhileActiveDurationTimer::_timerText)
        .Field("updatePeriod", &WinStreakWhileActiveDurationTimer::updatePeriod);
}

}  // namespace pev
