#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "reward_features/reach/reach_table.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

using LevelReachStepData = ReachStepData;

// The level track's table: a threshold per step, in levels. A remote copy with a higher
// `_version` replaces it and is cached as "lr".
class LevelReachData : public IHasVersion {
  public:
    std::int32_t _version = 0;
    std::vector<std::int32_t> Levels;
    std::vector<LevelReachStepData> LevelReachSteps;

    int Version() const override { return _version; }

    PEV_JSON_FIELDS(LevelReachData, _version, Levels, LevelReachSteps)

  private:
    // Once per table read: what of it is not well formed.
    void OnAfterDeserialize() { reach::LogProblems("LevelReach", Levels, LevelReachSteps); }
};

class LevelReachInitializer : public RemoteServiceDataInitializer<LevelReachData> {
  public:
    static constexpr const char* kPersistentFileName = "lr";
    static constexpr const char* kRemoteConfigKey = "LevelReach";
    static constexpr const char* kResourcesFilePath = "LevelReach";

    PEV_INJECT(LevelReachInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
