#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/local_service.h"

namespace pev::sdk {

// When a rewarded ad grants its reward: before its hidden callback, after it, or never (the
// player closed it early).
enum class RewardTiming { BeforeHidden, AfterHidden, Never };

// How the units of one ad format answer.
struct AdFormatAnswer {
    // Per load attempt of one unit, in order: true fills, false fails with no fill; past the
    // end the last entry holds. Settings: a boolean, or a list of "fill" and "fail".
    std::vector<bool> fill{true};
    // Every show fails to display (no hidden callback follows); full-screen formats only.
    bool displayFails = false;
};

// How the local ad SDK answers; each is also a key of its settings ("sdk/ad_mediation").
struct AdMediationControls {
    // Per format, in AdFormat order. Settings: "fill" and "displayFails" answer for every
    // format; an object under a format's name ("interstitial", "rewarded", "banner") with
    // either key answers for that format alone.
    std::array<AdFormatAnswer, 3> answers{};
    AdFormatAnswer& Answer(AdFormat format) { return answers[static_cast<int>(format)]; }
    const AdFormatAnswer& Answer(AdFormat format) const {
        return answers[static_cast<int>(format)];
    }
    // Every format answers so.
    void AnswerEveryFormat(const AdFormatAnswer& answer) { answers.fill(answer); }
    // Seconds from a load (and a banner's creation, refresh or load) to its answer.
    double loadDelaySeconds = 0.5;
    // Seconds an ad is watched from its display to its hidden callback.
    double watchSeconds = 1;
    // "beforeHidden", "afterHidden" or "never".
    RewardTiming reward = RewardTiming::BeforeHidden;
    // Each impression's revenue, US dollars.
    double revenue = 0.01;
    std::string countryCode = "US";
    // Formats whose loaded ads expire before they can be shown: ready stays false after the
    // loaded callback. Settings: a list of format names ("interstitial", "rewarded").
    std::set<AdFormat> expireLoaded;
    // A banner's own reload period while its automatic refresh runs.
    double bannerRefreshSeconds = 30;
    // Seconds from InitializeSdk to the initialised callback.
    double initializeDelaySeconds = 0;
    std::string networkName = "LocalNetwork";
    // The stand-in's own names (IAdMediation::AnalyticsAdPlatform, AttributionAdRevenueSource).
    std::string adPlatform = "LocalAdMediation";
    std::string adRevenueSource = "local_ad_mediation";
};

// The desktop stand-in for the ad-mediation SDK: loads fill or fail as told, at the scripted
// times of the frame loop's unscaled clock; shows are watched for a while and hidden; every call
// and callback is recorded ("sdk/ad_mediation.jsonl").
class LocalAdMediation : public IAdMediation, public LocalService {
  public:
    LocalAdMediation();
    explicit LocalAdMediation(AdMediationControls controls);

    AdMediationControls& Controls() { return controls_; }
    // Reads the controls from settings as the default constructor does.
    static AdMediationControls ControlsFromSettings();
    // Loaded ads of that format are gone now (as after their expiry): not ready any more.
    void ExpireLoaded(AdFormat format);

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    EventSink<const AdSdkConfiguration&> SdkInitialized() override {
        return sdkInitialized_.AsSink();
    }
    AdSdkConfiguration SdkConfiguration() const override;
    const std::string& SdkKey() const { return sdkKey_; }
    std::string AnalyticsAdPlatform() const override { return controls_.adPlatform; }
    std::string AttributionAdRevenueSource() const override { return controls_.adRevenueSource; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const AdColor& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    bool BannerExists(const std::string& adUnitId) const;
    bool IsBannerShown(const std::string& adUnitId) const;

    float GetAdaptiveBannerHeight(float width = -1) const override;
    float GetScreenDensity() const override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }

    EventSink<const AdInfo&> AdLoaded(AdFormat f) override { return Of(f).loaded.AsSink(); }
    EventSink<const std::string&, const AdErrorInfo&> AdLoadFailed(AdFormat f) override {
        return Of(f).loadFailed.AsSink();
    }
    EventSink<const AdInfo&> AdDisplayed(AdFormat f) override { return Of(f).displayed.AsSink(); }
    EventSink<const AdErrorInfo&, const AdInfo&> AdDisplayFailed(AdFormat f) override {
        return Of(f).displayFailed.AsSink();
    }
    EventSink<const AdInfo&> AdHidden(AdFormat f) override { return Of(f).hidden.AsSink(); }
    EventSink<const AdInfo&> AdClicked(AdFormat f) override { return Of(f).clicked.AsSink(); }
    EventSink<const AdInfo&> AdRevenuePaid(AdFormat f) override {
        return Of(f).revenuePaid.AsSink();
    }
    EventSink<const AdInfo&> AdExpanded(AdFormat f) override { return Of(f).expanded.AsSink(); }
    EventSink<const AdInfo&> AdCollapsed(AdFormat f) override { return Of(f).collapsed.AsSink(); }
    EventSink<const AdReward&, const AdInfo&> RewardedAdReceivedReward() override {
        return receivedReward_.AsSink();
    }

    // The callback's record name: "On" + "Interstitial" / "RewardedAd" / "BannerAd" + event.
    static std::string CallbackName(AdFormat format, const char* event);

  private:
    struct FormatEvents {
        Event<const AdInfo&> loaded;
        Event<const std::string&, const AdErrorInfo&> loadFailed;
        Event<const AdInfo&> displayed;
        Event<const AdErrorInfo&, const AdInfo&> displayFailed;
        Event<const AdInfo&> hidden;
        Event<const AdInfo&> clicked;
        Event<const AdInfo&> revenuePaid;
        Event<const AdInfo&> expanded;
        Event<const AdInfo&> collapsed;
    };
    struct Unit {
        int attempts = 0;
        std::uint64_t generation = 0;  // bumped by each load; a stale answer is dropped
        bool ready = false;
        int impressions = 0;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        AdColor color;
        bool shown = false;
        bool autoRefresh = true;
        bool loaded = false;
        bool impressionCounted = false;
    };

    FormatEvents& Of(AdFormat format) { return events_[static_cast<int>(format)]; }
    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    bool NextFill(AdFormat format, Unit& unit);
    AdInfo InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement,
                   const Unit& unit) const;

    void Load(AdFormat format, const std::string& adUnitId, const char* method);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
              const char* method);
    void FinishShow(AdFormat format, AdInfo info);
    void StartBannerLoad(const std::string& adUnitId);
    void FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation, bool filled);
    void BannerImpression(const std::string& adUnitId);
    Banner* FindBanner(const std::string& adUnitId);

    void RaiseInfo(AdFormat format, const char* event, Event<const AdInfo&>& e, const AdInfo& info);
    void RaiseError(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error);
    void RaiseDisplayFailed(AdFormat format, const AdErrorInfo& error, const AdInfo& info);

    AdMediationControls controls_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool muted_ = false;
    bool fullscreenShowing_ = false;
    Event<const AdSdkConfiguration&> sdkInitialized_;
    FormatEvents events_[3];
    Event<const AdReward&, const AdInfo&> receivedReward_;
    std::map<std::pair<int, std::string>, Unit> units_;
    std::map<std::string, Banner> banners_;
    std::uint64_t nextGeneration_ = 0;
    int creatives_ = 0;
};

// The JSON of an ad info as the record writes it.
nlohmann::json AdInfoJson(const AdInfo& info);

}  // namespace pev::sdk
