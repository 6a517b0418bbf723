#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "live_events/schedule/i_live_event_provider.h"
#include "live_events/schedule/remote_live_event_provider.h"
#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "platform/base/date_time.h"
#include "platform/di/injection.h"

namespace pev {

// The treasure's schedule: the cache file "etle", else the shipped default; a remote copy
// under the same key replaces it only with a higher version.
class EndlessTreasureLiveEventProvider : public RemoteLiveEventProvider {
  public:
    static constexpr const char* kId = "EndlessTreasureLiveEventProvider";
    static constexpr const char* kPersistentFileName = "etle";
    static constexpr const char* kRemoteConfigKey = "ETScheduledLiveEventDataListWithDefault";
    static constexpr const char* kResourcesFilePath = "ETScheduledLiveEventDataListWithDefault";

    PEV_INJECT(EndlessTreasureLiveEventProvider, PathData pathData)
        : RemoteLiveEventProvider(std::move(pathData)) {}
};

// The treasure of the live event current at start-up, read once; its dates and popup
// addresses are read from the schedule at every call.
class EndlessTreasureLiveEvent {
  public:
    static constexpr const char* kNoText =
        "EndlessTreasureLiveEvent | The current live event carries no treasure text; there is "
        "no endless treasure.";
    static constexpr const char* kNoClock =
        "EndlessTreasureLiveEvent | The clock cannot be read ({0}); the default live event's "
        "treasure is used.";
    static constexpr const char* kNoProvider =
        "EndlessTreasureLiveEvent | There is no treasure schedule; there is no endless treasure.";

    PEV_INJECT(EndlessTreasureLiveEvent,
               di::WithId<"EndlessTreasureLiveEventProvider", std::shared_ptr<ILiveEventProvider>>
                   liveEventProvider);
    explicit EndlessTreasureLiveEvent(std::shared_ptr<ILiveEventProvider> liveEventProvider);

    // Null when the text was empty or unreadable (one error logged).
    const std::shared_ptr<const EndlessTreasure>& CurrentData() const { return _currentData; }
    // The engine's reader of plain fields; throws when the text cannot be read.
    static EndlessTreasure Parser(const std::string& json);

    // The window of the dated live event that holds now; empty when none does. They throw
    // when the clock cannot be read.
    std::optional<DateTime> StartTime() const;
    std::optional<DateTime> FinishTime() const;
    // The current live event's address for the key; empty when it maps none.
    std::optional<std::string> GetCurrentAssetAddress(const std::string& key) const;
    std::optional<std::string> GetDefaultAssetAddress(const std::string& key) const;

  private:
    void ReadCurrentData();

    std::shared_ptr<ILiveEventProvider> _liveEventProvider;
    std::shared_ptr<const EndlessTreasure> _currentData;
};

}  // namespace pev
