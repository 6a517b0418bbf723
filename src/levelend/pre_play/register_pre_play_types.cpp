/*
 * Binds string names to the bar, its watch button and their public fields, so that both can be
 * created and filled by name. The strings are separate from the C++ identifiers: renaming a member
 * leaves its key as it was.
 */
#include "levelend/pre_play/register_pre_play_types.h"

#include "levelend/pre_play/pre_play_bar_ui.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterPrePlayTypes() {
    di::RegisterComponent<PrePlayBarUI>("PrePlayBarUI")
        .Field("waitDuration", &PrePlayBarUI::waitDuration)
        .Field("progressBar", &PrePlayBarUI::progressBar)
        .Field("watchAdButton", &PrePlayBarUI::watchAdButton)
        .Field("slotRewardAnimationSystem", &PrePlayBarUI::slotRewardAnimationSystem)
        .Field("missionObjectPrefab", &PrePlayBarUI::missionObjectPrefab)
        .Field("missionsInstantiateParent", &PrePlayBarUI::missionsInstantiateParent);
    di::RegisterComponent<RewardedAdPrePlayButton>("RewardedAdPrePlayButton")
        .Field("rewardedButtonController", &RewardedAdPrePlayButton::rewardedButtonController);
}

}  // namespace pev
