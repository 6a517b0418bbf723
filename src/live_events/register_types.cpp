#include "live_events/register_types.h"

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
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

void RegisterLiveEventsTypes() {
    di::RegisterDataAsset<BattlePassConfig>(BattlePassConfig::kTypeName)
        .Field("ReminderPopupCheckPoints", &BattlePassConfig::ReminderPopupCheckPoints)
        .Field("ChestSprites", &BattlePassConfig::ChestSprites);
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
