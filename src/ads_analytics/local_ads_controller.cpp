/*
 * Answers ad requests with no network behind them, calling the caller's callback before the show
 * call returns. Each request is recorded before it is answered, so a callback that asks again
 * finds its own request already in the list.
 */
#include "ads_analytics/local_ads_controller.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void LocalAdsController::ShowInterstitialAds(std::function<void()> onSuccess,
                                             std::function<void()> onFailed,
                                             const std::string& adUnitId, const std::string& tag) {
    (void)onSuccess;
    interstitialAsks_.push_back({adUnitId, tag});
    engine::Debug::Log("Ads | No interstitial ready for tag " + tag);
    if (onFailed) onFailed();
}

bool LocalAdsController::IsRewardedAdReady(const std::string& placement) {
    rewardedReadyAsks_.push_back(placement);
    return rewardedReady_;
}

void LocalAdsController::ShowRewardedAds(std::function<void()> onRewarded,
                                         std::function<void()> onFailed,
                                         const std::string& placement) {
    rewardedShows_.push_back(placement);
    // Readiness is tested here as well, so a show without a prior IsRewardedAdReady still ends in
    // onFailed.
    if (!rewardedReady_) {
        engine::Debug::Log("Ads | No rewarded ad ready for placement " + placement);
        if (onFailed) onFailed();
        return;
    }
    // A show does not clear the ready flag; the next one gets the same answer until a setter
    // changes it.
    if (rewardedOutcome_ == RewardedOutcome::Reward) {
        if (onRewarded) onRewarded();
    } else if (onFailed) {
        onFailed();
    }
}

}  // namespace pev
