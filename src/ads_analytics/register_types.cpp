#include "ads_analytics/register_types.h"

#include "ads_analytics/rewarded/local_rewarded_ads_remote_config_manager.h"
#include "platform/di/injectable_registry.h"
#include "startup/ads/rewarded_button_controller.h"

namespace pev {

void RegisterAdsAnalyticsTypes() {
    di::RegisterDataAsset<RewardedAdsData>("RewardedAdsData")
        .Field("PrePlayCanClose", &RewardedAdsData::PrePlayCanClose)
        .Field("PlayOnRewardedActive", &RewardedAdsData::PlayOnRewardedActive)
        .Field("GameWinRewardedType", &RewardedAdsData::GameWinRewardedType)
        .Field("RewardedMultiplies", &RewardedAdsData::RewardedMultiplies);
    di::RegisterComponent<RewardedButtonController>("RewardedButtonController")
        .Field("button", &RewardedButtonController::button)
        .Field("noticePosition", &RewardedButtonController::noticePosition);
}

}  // namespace pev
