/*
 * Offers a video on the ad controller's word alone and reports a watched one as a signal.
 */
#include "ads_analytics/rewarded/rewarded_ad_campaign.h"

#include <utility>

#include "startup/signals/feature_signals.h"

namespace pev {

// The base gets nulls, so its own controller pointer stays empty and CanWatchAd reads this class's
// field.
RewardedAdCampaign::RewardedAdCampaign(std::shared_ptr<di::SignalBus> signalBus,
                                       std::shared_ptr<IAdsController> adsController)
    : RewardedAdBase(nullptr, nullptr, nullptr),
      _signalBus(std::move(signalBus)),
      _adsController(std::move(adsController)) {}

bool RewardedAdCampaign::CanWatchAd() {
    return _adsController && _adsController->IsRewardedAdReady("");
}

void RewardedAdCampaign::RewardedAdSuccessActions() {
    if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedCampaignWatched{});
}

}  // namespace pev
