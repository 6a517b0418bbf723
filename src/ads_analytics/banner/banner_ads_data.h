/*
 * Declares the banner settings, a version and one on/off record per segment, and the initializer
 * that names where they are kept and fetched. The settings are plain data with no lookup by
 * segment.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Whether the banner runs for one deep-link segment ("Default" for players without one).
struct BannerAdsWithDeepLinks {
    std::string DeepLinkLabel;
    bool BannerActive = false;

    PEV_JSON_FIELDS(BannerAdsWithDeepLinks, DeepLinkLabel, BannerActive)
};

// The remote banner settings: one record per segment.
class BannerAdsData : public IHasVersion {
  public:
    // Has to be declared, because the constructor below suppresses the implicit one.
    BannerAdsData() = default;
    BannerAdsData(std::int32_t version, std::vector<pev::BannerAdsWithDeepLinks> records)
        : version(version), BannerAdsWithDeepLinks(std::move(records)) {}

    int Version() const override { return version; }
    const std::vector<pev::BannerAdsWithDeepLinks>& Records() const {
        return BannerAdsWithDeepLinks;
    }

    std::int32_t version = 0;
    // The member hides the record type of the same name within the class, so the type is written
    // with pev:: here.
    std::vector<pev::BannerAdsWithDeepLinks> BannerAdsWithDeepLinks;

    PEV_JSON_FIELDS(BannerAdsData, version, BannerAdsWithDeepLinks)
};

// Supplies the base with the data type and the injected path data; it adds no behaviour of its
// own.
class BannerAdsDataInitializer : public RemoteServiceDataInitializer<BannerAdsData> {
  public:
    static constexpr const char* kPersistentFileName = "bnrcon";
    static constexpr const char* kRemoteConfigKey = "BannerAdsData";
    static constexpr const char* kResourcesFilePath = "BannerAdsData";

    PEV_INJECT(BannerAdsDataInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
