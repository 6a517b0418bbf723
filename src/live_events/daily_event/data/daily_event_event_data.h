#pragma once

#include <cstdint>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"
#include "platform/base/time_span.h"
#include "ticks/level_end/daily_event_types.h"

namespace pev {

// The daily event's remote schedule "DailyEvent": the events in time order (repeated in a
// cycle) and the level from which the event is open. A remote copy replaces the local one
// only with a higher version.
class DailyEventEventData : public IHasVersion {
  public:
    DailyEventEventData() = default;
    DailyEventEventData(std::int32_t version, std::int32_t openingLevel,
                        std::vector<daily_event::Event> events);

    int Version() const override { return version; }

    static constexpr const char* kBeforeFirstWarning = "dateTime = {0} - first event start dat {1}";

    // The event of the cycle at `dateTime`: the list's own object (its dates are those of
    // the first pass), Event::Empty() in a gap, when the first start was not read, when the
    // list is empty and when the cycle is not positive; the first event, with a warning,
    // before the first start.
    const daily_event::Event& GetEventData(const DateTime& dateTime) const;
    // Every event lasts more than nothing and starts after the one before, so the list
    // repeats with a positive cycle.
    bool HasPositiveCycle() const;
    // From the first event's start to the last one's end; zero for an empty list.
    TimeSpan CycleLength() const;

    std::int32_t version = 0;
    std::int32_t openingLevel = 0;
    std::vector<daily_event::Event> events;

    PEV_JSON_FIELDS(DailyEventEventData, version, openingLevel, events)
};

}  // namespace pev
