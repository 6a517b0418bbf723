#pragma once

#include <cstdint>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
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

    std::int32_t version = 0;
    std::int32_t openingLevel = 0;
    std::vector<daily_event::Event> events;

    PEV_JSON_FIELDS(DailyEventEventData, version, openingLevel, events)
};

}  // namespace pev
