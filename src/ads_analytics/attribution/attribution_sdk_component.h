#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/base/event.h"
#include "platform/sdk/attribution.h"
#include "startup/initialisation/initialize_mono_system_async.h"

namespace pev {

// The attribution SDK's component, made once from its template by the project context and
// kept across scene loads (from its first frame, or at once by whoever clones it). It hands links
// that open the app to the SDK, starts the SDK (unless startManually) and stores the deferred deep
// link's user segment and campaign source in the preferences, then raises OnDeepLinkReceived.
class AttributionSdkComponent : public InitializeMonoSystemAsync {
  public:
    // The object name the SDK's native callbacks address.
    static constexpr const char* kObjectName = "AttributionSdk";
    static constexpr const char* DEEP_LINK_USER_SEGMENT = "DeepLinkUserSegment";
    static constexpr const char* DEEP_LINK_CAMPAIGN_SOURCE = "DeepLinkCampaignSource";
    static constexpr const char* kDefaultDeepLinkPrefix = "pevrona";
    static constexpr const char* kCampaignSourceMarker = "campaignsource=";
    static constexpr const char* kUnexpectedPrefix = "Deeplink unexpected prefix: ";
    static constexpr const char* kReceiveFailed =
        "Couldn't receive deep link label. Deeplink: {0}. Exception: {1}";

    // Editor fields: the SDK's start settings.
    std::string appToken;
    std::string environment = "sandbox";  // "sandbox" or "production"
    std::string logLevel = "info";
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    bool eventBuffering = false;
    bool needsCost = false;
    bool startManually = false;
    // The app's link scheme; a deferred link must begin with it.
    std::string deepLinkPrefix = kDefaultDeepLinkPrefix;

    bool IsInitialized() const override { return initialized_; }
    [[nodiscard]] Subscription OnDeepLinkReceived(std::function<void()> handler) {
        return onDeepLinkReceived_.Subscribe(std::move(handler));
    }

    // The SDK's deferred deep-link callback; never throws.
    void DeferredDeeplinkCallback(const std::string& link);
    // (segment, campaign source) of a decoded link: the segment runs from after the first
    // "=" to the nearer of the first "?" and "&", the source from after "campaignsource=" to
    // the farther of them (empty without the marker). Throws std::out_of_range for a range
    // outside the text.
    static std::pair<std::string, std::string> ParseDeeplink(const std::string& text);

    sdk::AttributionConfig BuildConfig() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    bool initialized_ = false;
    Event<> onDeepLinkReceived_;
    Subscription deepLinkActivated_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
