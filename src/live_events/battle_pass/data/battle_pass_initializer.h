#pragma once

#include <memory>
#include <string>
#include <utility>

#include "live_events/battle_pass/data/battle_pass_data.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The battle pass definition: the cache file "bp", else the shipped "BattlePass"; a remote
// copy under "BattlePass" replaces it only with a higher version. The pass has exactly 31
// steps: a cached definition with another count gives way to the shipped default, a remote
// one is refused and the definition in use stays.
class BattlePassInitializer : public RemoteServiceDataInitializer<BattlePassData> {
  public:
    static constexpr const char* kPersistentFileName = "bp";
    static constexpr const char* kRemoteConfigKey = "BattlePass";
    static constexpr const char* kResourcesFilePath = "BattlePass";
    static constexpr int kRequiredStepCount = 31;

    static constexpr const char* kLocalRefused =
        "BattlePassInitializer | The local battle pass definition has {0} steps, not {1}; the "
        "shipped default is used.";
    static constexpr const char* kDefaultRefused =
        "BattlePassInitializer | The shipped battle pass definition has {0} steps, not {1}; no "
        "pass can run on it.";
    static constexpr const char* kRemoteRefused =
        "BattlePassInitializer | The remote battle pass definition (version {0}) has {1} steps, "
        "not {2}; it is refused and the definition in use stays.";

    PEV_INJECT(BattlePassInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

    static bool HasRequiredSteps(const BattlePassData& data) {
        return data.Steps.size() == static_cast<std::size_t>(kRequiredStepCount);
    }

  protected:
    void InitializeCurrentData() override;
    void ProcessNewRemoteData(std::shared_ptr<BattlePassData> remoteData,
                              const std::string& json) override;
};

}  // namespace pev
