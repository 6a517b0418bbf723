#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/sdk/service_slot.h"

namespace pev::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
// "interstitial", "rewarded", "banner": the settings' and the record's spelling.
const char* AdFormatName(AdFormat format);
// The format's word in the SDK's ad info ("INTER", "REWARDED", "BANNER").
const char* AdFormatLabel(AdFormat format);

// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// The SDK's error codes; their names are what the game logs.
enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
// "NoFill", "AdDisplayFailed", ...
const char* AdErrorCodeName(AdErrorCode code);

// What the SDK tells of one ad: the unit, its format word, the network that filled it and
// the impression's revenue in US dollars.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // US dollars
    std::string waterfallName;
};

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// What a rewarded ad grants.
struct AdReward {
    std::string label;
    int amount = 0;
};

// The SDK's configuration, as its initialised callback hands it over.
struct AdSdkConfiguration {
    std::string countryCode;  // ISO 3166 two letters ("US")
};

struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// The ad-mediation SDK (the game's ad service calls it). Initialise once
// with the SDK key and without ad units; then load, ask and show interstitial and rewarded ads
// by unit, and create, show and refresh the banner. Everything the SDK tells comes later
// through the callbacks below, on the main thread, never inside the call that caused it.
// Main thread only.
class IAdMediation : public ServiceSlot<IAdMediation> {
  public:
    virtual ~IAdMediation() = default;

    // The SDK's own names: the ad platform analytics sends with each impression, and the
    // source the attribution service takes this SDK's ad revenue under.
    virtual std::string AnalyticsAdPlatform() const = 0;
    virtual std::string AttributionAdRevenueSource() const = 0;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK without a list of ad units; SdkInitialized follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual EventSink<const AdSdkConfiguration&> SdkInitialized() = 0;
    virtual AdSdkConfiguration SdkConfiguration() const = 0;

    // Interstitial ads. Ready: a load has succeeded and the ad was not shown since.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    // Rewarded ads, likewise.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // The banner of a unit: created hidden, it starts loading at once and reloads at its own
    // period until its automatic refresh is stopped.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const AdColor& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;

    // The adaptive banner's height in density-independent points for a width in them (-1: the
    // full screen width), and the screen's pixels per point.
    virtual float GetAdaptiveBannerHeight(float width = -1) const = 0;
    virtual float GetScreenDensity() const = 0;
    // Mutes the ads' sound.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    // The callbacks of a format (the SDK's names: loaded, load failed, displayed, display
    // failed, hidden, clicked, revenue paid, expanded and collapsed, and received reward).
    // Load failures carry the unit and the error; display failures the error and the ad.
    virtual EventSink<const AdInfo&> AdLoaded(AdFormat format) = 0;
    virtual EventSink<const std::string&, const AdErrorInfo&> AdLoadFailed(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdDisplayed(AdFormat format) = 0;
    virtual EventSink<const AdErrorInfo&, const AdInfo&> AdDisplayFailed(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdHidden(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdClicked(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdRevenuePaid(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdExpanded(AdFormat format) = 0;
    virtual EventSink<const AdInfo&> AdCollapsed(AdFormat format) = 0;
    virtual EventSink<const AdReward&, const AdInfo&> RewardedAdReceivedReward() = 0;
};

}  // namespace pev::sdk
