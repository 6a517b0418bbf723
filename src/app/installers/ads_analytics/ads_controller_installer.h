#pragma once

#include <cstdint>

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The outside SDKs' starters and the analytics, attribution and remote-configuration services
// (all started while the project context is built, awaited by nobody at boot), then the ad
// service over the ad-mediation SDK with its interstitial gate, the ad sound switch, the
// rewarded-ad settings, the closed-interstitial count and the banner settings.
class AdsControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kAttributionSdkTemplate = "sdk/AttributionSdk";
    static constexpr const char* kGameMetricsSdkTemplate = "sdk/GameMetricsSdk";
    static constexpr const char* kAdSoundControllerTemplate = "ads/AdSoundController";

    // Editor fields: the fetch time-out handed to the remote-configuration SDK, whether the
    // fetch runs inside the editor, the two SDK components' templates and the ad sound
    // switch's.
    std::uint64_t _fetchTimeoutInMS = 10000;
    bool _fetchInEditor = false;
    engine::Ref<const engine::ObjectTemplate> _attributionSdkComponent;
    engine::Ref<const engine::ObjectTemplate> _gameMetricsSdkComponent;
    engine::Ref<const engine::ObjectTemplate> _adSoundController;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
