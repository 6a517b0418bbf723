/*
 * Builds a schedule document from its parts, moving the entries in unchanged so that their order,
 * which decides priority, is kept.
 */
#include "live_events/schedule/scheduled_live_event_data_list_with_default.h"

#include <utility>

namespace pev {

ScheduledLiveEventDataListWithDefault::ScheduledLiveEventDataListWithDefault(
    std::int32_t version, LiveEventData defaultLiveEvent,
    std::vector<ScheduledLiveEventData> liveEvents)
    : _scheduledLiveEvents(std::move(liveEvents)),
      _defaultLiveEvent(std::move(defaultLiveEvent)),
      _version(version) {}

}  // namespace pev
