#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev {

// The revenue report of one ad impression. Revenue is in US dollars.
class AdRevenueInfo {
  public:
    AdRevenueInfo() = default;
    AdRevenueInfo(std::string adUnitIdentifier, std::string adFormat, std::string networkName,
                  std::string networkPlacement, std::string placement,
                  std::string creativeIdentifier, std::string waterfall, double revenue,
                  std::string countryCode)
        : AdUnitIdentifier(std::move(adUnitIdentifier)),
          AdFormat(std::move(adFormat)),
          NetworkName(std::move(networkName)),
          NetworkPlacement(std::move(networkPlacement)),
          Placement(std::move(placement)),
          CreativeIdentifier(std::move(creativeIdentifier)),
          Waterfall(std::move(waterfall)),
          CountryCode(std::move(countryCode)),
          Revenue(revenue) {}

    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    std::string Waterfall;
    std::string CountryCode;
    double Revenue = 0;
};

// The game's single ad service, declared this low so the ticks, level end and economy may
// call it; the ads subsystem binds the mediation one. Events and the loaded notices are
// raised only by the service. In every call with an adUnitId an empty id is the default unit.
class IAdsController {
  public:
    virtual ~IAdsController() = default;

    // A full-screen ad now covers the game / has gone (exactly one completion per start).
    EventSink<> OnAdStarted() { return onAdStarted_.AsSink(); }
    EventSink<> OnAdCompleted() { return onAdCompleted_.AsSink(); }
    // An interstitial was watched to its end.
    EventSink<> OnInterstitialAdShown() { return onInterstitialAdShown_.AsSink(); }
    EventSink<const AdRevenueInfo&> OnInterstitialRevenuePaid() {
        return onInterstitialRevenuePaid_.AsSink();
    }
    virtual void InitializeInterstitialAds() {}
    virtual void LoadInterstitialAds(const std::string& adUnitId) { (void)adUnitId; }
    // The gate decides first. Exactly one callback runs for each call: onFailed within the
    // call when the gate refuses or no ad is ready (a load is then requested), later when the
    // ad fails to display; onSuccess when the ad closes. Either may be empty.
    virtual void ShowInterstitialAds(std::function<void()> onSuccess,
                                     std::function<void()> onFailed, const std::string& adUnitId,
                                     const std::string& tag) = 0;
    virtual bool IsInterstitialAdReady(const std::string& adUnitId) {
        (void)adUnitId;
        return false;
    }
    virtual void InitializeRewardedAds() {}
    virtual void LoadRewardedAds(const std::string& adUnitId) { (void)adUnitId; }
    // Shows a rewarded ad with `tag` as its placement. Exactly one of the callbacks runs, at
    // most once: onClaimReward once the reward is granted, onClaimFail when no ad is ready
    // (within the call), the ad fails to display or is closed before its reward.
    virtual void ShowRewardedAds(std::function<void()> onClaimReward,
                                 std::function<void()> onClaimFail, const std::string& adUnitId,
                                 const std::string& tag) {
        (void)onClaimReward;
        (void)adUnitId;
        (void)tag;
        if (onClaimFail) onClaimFail();
    }
    virtual bool IsRewardedAdReady(const std::string& adUnitId) {
        (void)adUnitId;
        return false;
    }
    // A rewarded ad closed, rewarded or not.
    EventSink<> OnRewardedAdShown() { return onRewardedAdShown_.AsSink(); }
    EventSink<const AdRevenueInfo&> OnRewardedRevenuePaid() {
        return onRewardedRevenuePaid_.AsSink();
    }
    EventSink<const AdRevenueInfo&> OnBannerAdRevenuePaid() {
        return onBannerAdRevenuePaid_.AsSink();
    }
    virtual void InitializeBannerAds() {}
    virtual void ShowBannerAds() {}
    virtual void HideBannerAds() {}
    virtual void DestroyBannerAds() {}
    virtual void LoadBanner() {}
    // The banner's height in pixels.
    virtual float GetBannerHeight() { return 0; }

    EventSink<> OnInterstitialAdLoaded() { return onInterstitialAdLoaded_.AsSink(); }
    EventSink<> OnRewardedAdLoaded() { return onRewardedAdLoaded_.AsSink(); }
    EventSink<> OnBannerAdLoaded() { return onBannerAdLoaded_.AsSink(); }
    EventSink<> OnBannerDestroyed() { return onBannerDestroyed_.AsSink(); }
    EventSink<> OnBannerAdLoadFailed() { return onBannerAdLoadFailed_.AsSink(); }

    // The interstitial gate (the shop and the ad timer read it); null when there is none.
    const std::shared_ptr<IInterstitialShowCondition>& InterstitialShowCondition() const {
        return _interstitialShowCondition;
    }

  protected:
    // Runs the reward callback if set, then clears the four per-show callbacks.
    void ClaimReward() {
        auto reward = std::move(OnClaimReward);
        ClearEvents();
        if (reward) reward();
    }
    void ClearEvents() {
        OnClaimReward = nullptr;
        OnRewardedFail = nullptr;
        OnInterstitialDismissEvent = nullptr;
        OnInterstitialFailEvent = nullptr;
    }

    std::function<void()> OnInterstitialDismissEvent;
    std::function<void()> OnInterstitialFailEvent;
    std::shared_ptr<IInterstitialShowCondition> _interstitialShowCondition;
    std::function<void()> OnClaimReward;
    std::function<void()> OnRewardedFail;

    Event<> onAdStarted_;
    Event<> onAdCompleted_;
    Event<> onInterstitialAdShown_;
    Event<const AdRevenueInfo&> onInterstitialRevenuePaid_;
    Event<> onRewardedAdShown_;
    Event<const AdRevenueInfo&> onRewardedRevenuePaid_;
    Event<const AdRevenueInfo&> onBannerAdRevenuePaid_;
    Event<> onInterstitialAdLoaded_;
    Event<> onRewardedAdLoaded_;
    Event<> onBannerAdLoaded_;
    Event<> onBannerDestroyed_;
    Event<> onBannerAdLoadFailed_;
};

}  // namespace pev
