#pragma once

#include <utility>

#include "live_events/win_streak/data/win_streak.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The win streak's document: the cache file "ws", else the shipped "WinStreak"; a remote
// copy under "WinStreak" replaces it only with a higher version.
class WinStreakInitializer : public RemoteServiceDataInitializer<WinStreak> {
  public:
    static constexpr const char* kPersistentFileName = "ws";
    static constexpr const char* kRemoteConfigKey = "WinStreak";
    static constexpr const char* kResourcesFilePath = "WinStreak";

    PEV_INJECT(WinStreakInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
