#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/mediation/local_rewarded_answer.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/ad_mediation_local.h"
#include "startup/ads/i_ads_controller.h"
#include "support/scene_fixture.h"

namespace pev::test {

// An ad service that answers within the call, as told: no interstitial is ever ready; a
// rewarded ad is ready only when told, then rewards or fails. Keeps what it was asked.
class TestAds : public IAdsController {
  public:
    enum class RewardedOutcome { Reward, Fail };
    struct InterstitialAsk {
        std::string adUnitId;
        std::string tag;
    };

    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override {
        interstitialAsks_.push_back({adUnitId, tag});
        if (onFailed) onFailed();
    }
    bool IsRewardedAdReady(const std::string& adUnitId) override {
        readyAsks_.push_back(adUnitId);
        return ready_;
    }
    void ShowRewardedAds(std::function<void()> onClaimReward, std::function<void()> onClaimFail,
                         const std::string&, const std::string& tag) override {
        shows_.push_back(tag);
        const auto& answer =
            ready_ && outcome_ == RewardedOutcome::Reward ? onClaimReward : onClaimFail;
        if (answer) answer();
    }

    void SetRewardedReady(bool ready) { ready_ = ready; }
    void SetRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
    const std::vector<InterstitialAsk>& InterstitialAsks() const { return interstitialAsks_; }
    const std::vector<std::string>& RewardedReadyAsks() const { return readyAsks_; }
    // Tags of the rewarded ads asked to show, in order.
    const std::vector<std::string>& RewardedShows() const { return shows_; }

  private:
    bool ready_ = false;
    RewardedOutcome outcome_ = RewardedOutcome::Reward;
    std::vector<InterstitialAsk> interstitialAsks_;
    std::vector<std::string> readyAsks_;
    std::vector<std::string> shows_;
};

// The placements of the rewarded ads the ad-mediation SDK was asked to show (displayed or
// failed to display), in order.
class RewardedShowsSeen {
  public:
    explicit RewardedShowsSeen(sdk::IAdMediation& ads) {
        subs_ += ads.AdDisplayed(sdk::AdFormat::Rewarded).Subscribe([this](const sdk::AdInfo& i) {
            shows_.push_back(i.placement);
        });
        subs_ += ads.AdDisplayFailed(sdk::AdFormat::Rewarded)
                     .Subscribe([this](const sdk::AdErrorInfo&, const sdk::AdInfo& i) {
                         shows_.push_back(i.placement);
                     });
    }
    const std::vector<std::string>& Shows() const { return shows_; }

  private:
    SubscriptionBag subs_;
    std::vector<std::string> shows_;
};

// Drives the project's ad service through the local ad-mediation stand-in, as the script's
// rewardedAd command does; loads and shows answer on the next frames.
class LocalAdsDriver {
  public:
    using RewardedOutcome = TestAds::RewardedOutcome;

    LocalAdsDriver(EngineWorld& world, std::shared_ptr<IAdsController> ads)
        : world_(world),
          ads_(std::move(ads)),
          sdk_(std::dynamic_pointer_cast<sdk::LocalAdMediation>(sdk::IAdMediation::Instance())),
          seen_(*sdk_) {
        sdk_->Controls().loadDelaySeconds = 0;
        sdk_->Controls().watchSeconds = 0;
    }

    // Ready: waits until the service has a rewarded ad loaded.
    void SetRewardedReady(bool ready) {
        ready_ = ready;
        Apply();
        if (ready) world_.RunUntil([&] { return ads_->IsRewardedAdReady(""); }, 120);
    }
    void SetRewardedOutcome(RewardedOutcome outcome) {
        outcome_ = outcome;
        Apply();
    }
    const std::vector<std::string>& RewardedShows() const { return seen_.Shows(); }
    sdk::LocalAdMediation& Sdk() { return *sdk_; }

  private:
    void Apply() {
        const char* answer = !ready_                               ? "none"
                             : outcome_ == RewardedOutcome::Reward ? "reward"
                                                                   : "fail";
        SetLocalRewardedAnswer(answer, ads_.get());
    }

    EngineWorld& world_;
    std::shared_ptr<IAdsController> ads_;
    std::shared_ptr<sdk::LocalAdMediation> sdk_;
    RewardedShowsSeen seen_;
    bool ready_ = false;
    RewardedOutcome outcome_ = RewardedOutcome::Reward;
};

}  // namespace pev::test
