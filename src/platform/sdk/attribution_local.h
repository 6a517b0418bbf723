#pragma once

#include <string>

#include "platform/sdk/attribution.h"
#include "platform/sdk/local_service.h"

namespace pev::sdk {

// How the local attribution SDK answers; also keys of its settings ("sdk/attribution").
struct AttributionControls {
    double startDelaySeconds = 0;
    bool startFails = false;
    // The install's deferred deep link; empty: none.
    std::string deferredDeepLink;
    // From the start to the deferred deep link.
    double deferredDeepLinkDelaySeconds = 0;
    // The device id; empty: one made at the first start and kept in "sdk/attribution_id.txt".
    std::string adId;
};

// The desktop stand-in for the attribution SDK: records every call ("sdk/attribution.jsonl"),
// starts as told and hands the deferred deep link of the controls to the start's callback.
class LocalAttribution : public IAttribution, public LocalService {
  public:
    LocalAttribution();
    explicit LocalAttribution(AttributionControls controls);

    AttributionControls& Controls() { return controls_; }
    static AttributionControls ControlsFromSettings();

    tasks::Task<> Start(const AttributionConfig& config,
                        DeepLinkCallback deferredDeepLink) override;
    bool IsInitialized() const override { return initialized_; }
    void OpenUrl(const std::string& url) override;
    void OnPause() override;
    void OnResume() override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    std::string AdId() const override { return adId_; }
    bool IsPaused() const { return paused_; }
    const AttributionConfig& Config() const { return config_; }

  private:
    std::string ResolveAdId();

    AttributionControls controls_;
    AttributionConfig config_;
    bool starting_ = false;
    bool initialized_ = false;
    bool paused_ = false;
    std::string adId_;
};

}  // namespace pev::sdk
