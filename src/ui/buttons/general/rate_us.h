#pragma once

#include <cstdint>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// When the rate-us popup is due: at the listed levels (ascending), then every
// openAfterEveryXLevels levels after the last of them.
class RateUs : public IHasVersion {
  public:
    RateUs() = default;
    RateUs(std::int32_t version, std::vector<std::int32_t> staticOpeningLevels,
           std::int32_t openAfterEveryXLevels)
        : version(version),
          staticOpeningLevels(std::move(staticOpeningLevels)),
          openAfterEveryXLevels(openAfterEveryXLevels) {}

    int Version() const override { return version; }

    // Never once the player has rated. A period of 0 ends the offers after the list; a
    // negative period counts as its absolute value.
    bool CanShowRateUs(std::int32_t level, const CoreDataModel& coreDataModel) const;

    std::int32_t version = 0;
    std::vector<std::int32_t> staticOpeningLevels;
    std::int32_t openAfterEveryXLevels = 0;

    PEV_JSON_FIELDS(RateUs, version, staticOpeningLevels, openAfterEveryXLevels)
};

class RateUsInitializer : public RemoteServiceDataInitializer<RateUs> {
  public:
    static constexpr const char* kPersistentFileName = "rateus";
    static constexpr const char* kRemoteConfigKey = "RateUs";
    static constexpr const char* kResourcesFilePath = "RateUs";

    PEV_INJECT(RateUsInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
