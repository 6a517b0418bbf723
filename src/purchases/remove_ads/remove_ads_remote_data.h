#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// When the remove-ads offer is due: at the listed shown-interstitial counts, and after every
// X interstitials from the last of them.
class RemoveAdsRemoteData : public IHasVersion {
  public:
    int Version() const override { return version; }

    std::int32_t version = 0;
    std::vector<std::int32_t> showRemoveAdsOnInterstitialShownCounts;
    std::int32_t showAfterEveryXInterstitialShown = 0;

    PEV_JSON_FIELDS(RemoveAdsRemoteData, version, showRemoveAdsOnInterstitialShownCounts,
                    showAfterEveryXInterstitialShown)
};

class RemoveAdsInitializer : public RemoteServiceDataInitializer<RemoveAdsRemoteData> {
  public:
    static constexpr const char* kPersistentFileName = "removeads";
    static constexpr const char* kRemoteConfigKey = "RemoveAds";
    static constexpr const char* kResourcesFilePath = "RemoveAds";

    PEV_INJECT(RemoveAdsInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

    // The level-flow step's interval replaces the remote one in memory only: the cache file
    // keeps the remote text, and a newer remote copy brings its own value back.
    void SetShowAfterEveryXInterstitialShown(std::int32_t value) {
        const auto current = CurrentData();
        if (!current || current->showAfterEveryXInterstitialShown == value) return;
        auto changed = std::make_shared<RemoveAdsRemoteData>(*current);
        changed->showAfterEveryXInterstitialShown = value;
        SetCurrentData(std::move(changed));
    }
};

}  // namespace pev
