#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/data_asset.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/tasks/frame_task.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// The build's ad-mediation settings ("ads/MediationSettings"): the SDK key and the default
// units of the three formats. Never logged.
class MediationSettings : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "ads/MediationSettings";

    std::string MediationSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
};

// The ad service over the ad-mediation SDK: loads with growing retries, shows behind the
// interstitial gate, and turns the SDK's callbacks into exactly one answer per show.
class MediationAdsController : public IAdsController, public InitializeSystemAsync {
  public:
    using Interfaces = di::TypeList<IAdsController>;
    static constexpr const char* kLog = "MediationAdsController | ";
    static constexpr const char* kRewardedPlacement = "rewarded ad placement: ";
    static constexpr const char* kNoSettings =
        "MediationAdsController | No mediation settings at ads/MediationSettings: no ad can load";
    // A reward may follow the closed callback by a moment; past this the show has failed.
    static constexpr int kRewardAfterCloseMs = 500;
    static constexpr int kReloadAfterInterstitialMs = 1000;
    static constexpr int kMaxRetryExponent = 6;

    PEV_INJECT(MediationAdsController,
               std::shared_ptr<IInterstitialShowCondition> interstitialShowCondition,
               std::shared_ptr<InterstitialShownModel> interstitialShownModel);
    ~MediationAdsController() override;

    bool IsInitialized() const override { return _isInitialized; }

    void InitializeInterstitialAds() override;
    void LoadInterstitialAds(const std::string& adUnitId) override;
    void ShowInterstitialAds(std::function<void()> onSuccess, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override;
    bool IsInterstitialAdReady(const std::string& adUnitId) override;
    void InitializeRewardedAds() override;
    void LoadRewardedAds(const std::string& adUnitId) override;
    void ShowRewardedAds(std::function<void()> onClaimReward, std::function<void()> onClaimFail,
                         const std::string& adUnitId, const std::string& tag) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void InitializeBannerAds() override;
    void ShowBannerAds() override;
    void HideBannerAds() override;
    void DestroyBannerAds() override;
    void LoadBanner() override;
    float GetBannerHeight() override;

    int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    // Seconds before the retry after n load failures in a row: 2^min(6, n).
    static int RetryDelaySeconds(int attempt);

  protected:
    void SetIsInitialized(bool value) override { _isInitialized = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    void TryLoadInterstitial(std::string adUnitId, double retryDelay);
    void TryLoadRewarded(std::string adUnitId, double retryDelay);
    void Later(int milliseconds, std::function<void()> work);
    void Subscribe(EventSink<const sdk::AdInfo&> sink,
                   std::function<void(const sdk::AdInfo&)> handler);
    AdRevenueInfo RevenueInfo(const sdk::AdInfo& info) const;

    void OnInterstitialHidden(const sdk::AdInfo& info);
    void OnInterstitialDisplayFailed(const sdk::AdErrorInfo& error, const sdk::AdInfo& info);
    void OnRewardedHidden(const sdk::AdInfo& info);
    void OnRewardedDisplayFailed(const sdk::AdErrorInfo& error, const sdk::AdInfo& info);
    void OnRewardedReceivedReward(const sdk::AdInfo& info);
    // The closed rewarded show `showId` ends as failed unless its reward has come.
    void FailUnrewardedShow(std::uint64_t showId);

    std::shared_ptr<sdk::IAdMediation> _sdk;
    std::string MediationSdkKey;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::string _bannerAdUnitId;
    bool _isInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool _receiveReward = false;
    std::string _rewardedVideoTag;
    std::shared_ptr<InterstitialShownModel> _interstitialShownModel;
    std::uint64_t _rewardedShowId = 0;
    // The show in progress was closed without its reward, which may still come.
    bool _closedUnrewarded = false;
    SubscriptionBag sdkSubscriptions_;
    Subscription initialized_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
