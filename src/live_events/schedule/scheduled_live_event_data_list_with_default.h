#pragma once

#include <cstdint>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "live_events/schedule/live_event_data.h"
#include "live_events/schedule/scheduled_live_event_data.h"
#include "platform/base/json_fields.h"

namespace pev {

// A schedule document: dated live events in priority order and the live event for any time
// none of them holds. A remote copy replaces the local one only with a higher version.
class ScheduledLiveEventDataListWithDefault : public IHasVersion {
  public:
    ScheduledLiveEventDataListWithDefault() = default;
    // Keeps the given list itself.
    ScheduledLiveEventDataListWithDefault(std::int32_t version, LiveEventData defaultLiveEvent,
                                          std::vector<ScheduledLiveEventData> liveEvents);

    const std::vector<ScheduledLiveEventData>& LiveEvents() const { return _scheduledLiveEvents; }
    const LiveEventData& DefaultLiveEvent() const { return _defaultLiveEvent; }
    int Version() const override { return _version; }

  private:
    std::vector<ScheduledLiveEventData> _scheduledLiveEvents;
    LiveEventData _defaultLiveEvent;
    std::int32_t _version = 0;

  public:
    PEV_JSON_FIELDS(ScheduledLiveEventDataListWithDefault, _scheduledLiveEvents, _defaultLiveEvent,
                    _version)
};

}  // namespace pev
