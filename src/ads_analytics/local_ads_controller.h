#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/di/injection.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// The ad service while no ad network is linked: no interstitial is ever ready, so every ask
// fails in the call. A rewarded ad is not ready unless a test or the QA panel says it is, and
// then it rewards or fails as told, within the call. Keeps what it was asked so tests and the
// QA panel can see it.
class LocalAdsController : public IAdsController {
  public:
    using Interfaces = di::TypeList<IAdsController>;

    enum class RewardedOutcome { Reward, Fail };

    struct InterstitialAsk {
        std::string adUnitId;
        std::string tag;
    };

    void ShowInterstitialAds(std::function<void()> onSuccess, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override;
    bool IsRewardedAdReady(const std::string& placement) override;
    void ShowRewardedAds(std::function<void()> onRewarded, std::function<void()> onFailed,
                         const std::string& placement) override;

    void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
    void SetRewardedOutcome(RewardedOutcome outcome) { rewardedOutcome_ = outcome; }

    const std::vector<InterstitialAsk>& InterstitialAsks() const { return interstitialAsks_; }
    // Placements asked about, in order.
    const std::vector<std::string>& RewardedReadyAsks() const { return rewardedReadyAsks_; }
    // Placements of the rewarded ads asked to show, in order.
    const std::vector<std::string>& RewardedShows() const { return rewardedShows_; }

  private:
    std::vector<InterstitialAsk> interstitialAsks_;
    std::vector<std::string> rewardedReadyAsks_;
    std::vector<std::string> rewardedShows_;
    bool rewardedReady_ = false;
    RewardedOutcome rewardedOutcome_ = RewardedOutcome::Reward;
};

}  // namespace pev
