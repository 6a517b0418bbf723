#pragma once

#include <cstdint>

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The outside SDKs' starters and the analytics, attribution and remote-configuration services
// (all started while the project context is built, awaited by nobody at boot), then the ad
// service: the local one (no ad ever ready) until an ad network is linked.
class AdsControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kAttributionSdkTemplate = "sdk/AttributionSdk";
    static constexpr const char* kGameMetricsSdkTemplate = "sdk/GameMetricsSdk";

    // Editor fields: the fetch time-out handed to the remote-configuration SDK, whether the
    // fetch runs inside the editor, and the two SDK components' templates.
    std::uint64_t _fetchTimeoutInMS = 10000;
    bool _fetchInEditor = false;
    engine::Ref<const engine::ObjectTemplate> _attributionSdkComponent;
    engine::Ref<const engine::ObjectTemplate> _gameMetricsSdkComponent;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
