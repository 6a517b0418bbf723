#include "live_events/daily_event/data/daily_event_event_data.h"

#include <utility>

namespace pev {

DailyEventEventData::DailyEventEventData(std::int32_t version, std::int32_t openingLevel,
                                         std::vector<daily_event::Event> events)
    : version(version), openingLevel(openingLevel), events(std::move(events)) {}

}  // namespace pev
