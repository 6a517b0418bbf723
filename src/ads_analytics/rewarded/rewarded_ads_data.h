/*
 * Holds the rewarded-ad records of all segments and the initializer that loads them as one
 * versioned set. SegmentRecordManager waits for that initializer, then searches Records() for the
 * segment's label.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// The remote rewarded-ad settings: one record per deep-link segment.
class RewardedAdsData : public IHasVersion {
  public:
    // Needed because the constructor below would otherwise suppress the default one.
    RewardedAdsData() = default;
    RewardedAdsData(std::int32_t version, std::vector<RewardedAdsWithDeeplink> records)
        : version(version), RewardedAdsWithDeepLinks(std::move(records)) {}

    int Version() const override { return version; }
    // The reference points into this object, so the caller must keep the data set alive while
    // reading it.
    const std::vector<RewardedAdsWithDeeplink>& Records() const { return RewardedAdsWithDeepLinks; }

    std::int32_t version = 0;
    std::vector<RewardedAdsWithDeeplink> RewardedAdsWithDeepLinks;

    PEV_JSON_FIELDS(RewardedAdsData, version, RewardedAdsWithDeepLinks)
};

// Its constants are handed to the binding helper in AdsControllerInstaller.
class RewardedAdsDataInitializer : public RemoteServiceDataInitializer<RewardedAdsData> {
  public:
    static constexpr const char* kPersistentFileName = "rwdscon";
    static constexpr const char* kRemoteConfigKey = "RewardedAdsData";
    static constexpr const char* kResourcesFilePath = "RewardedAdsData";

    PEV_INJECT(RewardedAdsDataInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
