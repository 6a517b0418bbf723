#include "live_events/register_types.h"

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/daily_event/gameplay/daily_event_gameplay_in_out.h"
#include "live_events/daily_event/gameplay/daily_event_in_out_parameters.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/screens/win_streak_screens.h"
#include "live_events/win_streak/timers/win_streak_timers.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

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
    di::RegisterComponent<DailyEventInOutObject>(DailyEventInOutObject::kTypeName)
        .Field("countText", &DailyEventInOutObject::countText);
    di::RegisterComponent<DailyEventProgressBarController>(
        DailyEventProgressBarController::kTypeName)
        .Field("dailyEventBar", &DailyEventProgressBarController::dailyEventBar);
    di::RegisterComponent<DailyEventMapInOutController>(DailyEventMapInOutController::kTypeName)
        .Field("background", &DailyEventMapInOutController::background)
        .Field("inOutParent", &DailyEventMapInOutController::inOutParent)
        .Field("dailyEventInOutParameters", &DailyEventMapInOutController::dailyEventInOutParameters)
        .Field("dailyEventTargetParticle", &DailyEventMapInOutController::dailyEventTargetParticle)
        .Field("dailyEventGlowParticle", &DailyEventMapInOutController::dailyEventGlowParticle)
        .Field("dailyEventSparkleParticle",
               &DailyEventMapInOutController::dailyEventSparkleParticle);
    di::RegisterComponent<DailyEventProgressBarUI>(DailyEventProgressBarUI::kTypeName)
        .Field("_consumableItemUIHelper", &DailyEventProgressBarUI::_consumableItemUIHelper)
        .Field("_multipleInOutController", &DailyEventProgressBarUI::_multipleInOutController)
        .Field("dailyEventMapInOutController",
               &DailyEventProgressBarUI::dailyEventMapInOutController)
        .Field("progressBar", &DailyEventProgressBarUI::progressBar)
        .Field("progressText", &DailyEventProgressBarUI::progressText)
        .Field("chest", &DailyEventProgressBarUI::chest)
        .Field("popoverButton", &DailyEventProgressBarUI::popoverButton)
        .Field("rewardPopoverSpawn", &DailyEventProgressBarUI::rewardPopoverSpawn)
        .Field("rewardImage", &DailyEventProgressBarUI::rewardImage)
        .Field("rewardAmount", &DailyEventProgressBarUI::rewardAmount)
        .Field("_rewardChangeParticle", &DailyEventProgressBarUI::_rewardChangeParticle)
        .Field("remainingTimeText", &DailyEventProgressBarUI::remainingTimeText)
        .Field("targetImage", &DailyEventProgressBarUI::targetImage);
    di::RegisterComponent<DailyEventProgressBarButtonListener>(
        DailyEventProgressBarButtonListener::kTypeName);
    di::RegisterComponent<DailyEventSequenceController>(DailyEventSequenceController::kTypeName);
}

}  // namespace

void RegisterLiveEventsTypes() {
    RegisterDailyEventTypes();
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
