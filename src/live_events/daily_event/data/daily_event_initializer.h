#pragma once

#include <utility>

#include "live_events/daily_event/data/daily_event_event_data.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The daily event's schedule: the cache file "de", else the shipped "DailyEvent"; a remote
// copy under "DailyEvent" replaces it only with a higher version.
class DailyEventInitializer : public RemoteServiceDataInitializer<DailyEventEventData> {
  public:
    static constexpr const char* kPersistentFileName = "de";
    static constexpr const char* kRemoteConfigKey = "DailyEvent";
    static constexpr const char* kResourcesFilePath = "DailyEvent";

    PEV_INJECT(DailyEventInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
