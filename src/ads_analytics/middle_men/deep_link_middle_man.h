#pragma once

#include <memory>

#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/middle_men/middle_men_contracts.h"
#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev {

// Hands the deferred deep link's user segment to the interstitial pacing, the rewarded-ad
// settings and the shop rewards, and reports segment and source as user properties. A
// segment stored by an earlier run is applied at once and no new link is listened for;
// otherwise the attribution component's link starts the work. The three routines run on
// their own: one that fails is logged and stops neither other.
class DeepLinkMiddleMan : public di::IDisposable {
  public:
    static constexpr const char* kSegmentLog = "DeepLinkMiddleMan | Deeplink user segment: ";

    PEV_INJECT(DeepLinkMiddleMan, di::Optional<IInterstitialShowCondition> interstitialShowPerTime,
               di::Optional<RewardedAdsRemoteConfigManager> rewardedAds,
               di::Optional<IShopRewardsSegment> shopRewardsManager,
               engine::Ref<AttributionSdkComponent> attributionSdkComponent);
    ~DeepLinkMiddleMan() override;

    void OnDeeplinkReceived();
    tasks::Task<> SetInterstitialData();
    tasks::Task<> SetRewardedAdsData();
    tasks::Task<> SetShopRewardsData();
    void Dispose() override;

  private:
    void ApplyAll();

    std::shared_ptr<IInterstitialShowCondition> _interstitialShowPerTime;
    std::shared_ptr<RewardedAdsRemoteConfigManager> _rewardedAds;
    std::shared_ptr<IShopRewardsSegment> _shopRewardsManager;
    engine::Ref<AttributionSdkComponent> _attributionSdkComponent;
    Subscription deepLinkReceived_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
