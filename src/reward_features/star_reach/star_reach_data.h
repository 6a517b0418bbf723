#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "reward_features/reach/reach_table.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

using StarReachStepData = ReachStepData;

// The document's fields; StarReachData adds the version rule.
struct StarReachTable {
    std::int32_t _version = 0;
    std::vector<std::int32_t> Stars;
    std::vector<StarReachStepData> StarReachSteps;

    PEV_JSON_FIELDS(StarReachTable, _version, Stars, StarReachSteps)

  private:
    // Once per table read: what of it is not well formed.
    void OnAfterDeserialize() { reach::LogProblems("StarReach", Stars, StarReachSteps); }
};

// The star track's table: a threshold per step, in stars. Its version is always 0, so a
// remote copy never replaces the local table (and the cache "sr" is never written by it).
class StarReachData : public IHasVersion, public StarReachTable {
  public:
    int Version() const override { return 0; }
};

// The file "sr" is shared with the shop rewards, which writes its own document there; a
// document without both of the star table's lists is no star table, and the default is used.
class StarReachInitializer : public RemoteServiceDataInitializer<StarReachData> {
  public:
    static constexpr const char* kPersistentFileName = "sr";
    static constexpr const char* kRemoteConfigKey = "StarReach";
    static constexpr const char* kResourcesFilePath = "StarReach";

    PEV_INJECT(StarReachInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev

namespace pev::json {

template <>
struct Codec<StarReachData> {
    static void Write(Json& out, const StarReachData& value);
    // False (not a star table) unless both "Stars" and "StarReachSteps" are present.
    static bool Read(const Json& in, StarReachData& value, ReadContext& ctx);
};

}  // namespace pev::json
