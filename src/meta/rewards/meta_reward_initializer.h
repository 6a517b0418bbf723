#pragma once

#include <utility>

#include "meta/rewards/meta_reward_data.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The meta-reward data set: the cache "mr", else the built-in "MetaReward"; the remote copy
// under "MetaReward" replaces it when its version is higher.
class MetaRewardInitializer : public RemoteServiceDataInitializer<MetaRewardData> {
  public:
    static constexpr const char* kPersistentFileName = "mr";
    static constexpr const char* kRemoteConfigKey = "MetaReward";
    static constexpr const char* kResourcesFilePath = "MetaReward";

    PEV_INJECT(MetaRewardInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
