/*
 * Finds which event of a repeating schedule covers a given time. GetEventData first turns away
 * schedules it cannot repeat, then handles times before the first start, and finally folds a later
 * time back into the first pass and searches the list there.
 */
#include "live_events/daily_event/data/daily_event_event_data.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {

DailyEventEventData::DailyEventEventData(std::int32_t version, std::int32_t openingLevel,
                                         std::vector<daily_event::Event> events)
    : version(version), openingLevel(openingLevel), events(std::move(events)) {}

bool DailyEventEventData::HasPositiveCycle() const {
    if (events.empty()) return false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].EventDuration() <= TimeSpan::Zero) return false;
        // Starts must strictly rise, so two events with the same start also make the schedule
        // unusable.
        if (i > 0 && events[i].StartDate() <= events[i - 1].StartDate()) return false;
    }
    return CycleLength() > TimeSpan::Zero;
}

TimeSpan DailyEventEventData::CycleLength() const {
    if (events.empty()) return TimeSpan::Zero;
    return events.back().EndDate() - events.front().StartDate();
}

const daily_event::Event& DailyEventEventData::GetEventData(const DateTime& dateTime) const {
    using daily_event::Event;
    if (events.empty()) return Event::Empty();
    const Event& first = events.front();
    if (first.StartDate() == DateTime::UnixEpoch) return Event::Empty();
    if (!HasPositiveCycle()) return Event::Empty();
    if (dateTime < first.StartDate()) {
        engine::Debug::LogWarning(fmt::format(fmt::runtime(kBeforeFirstWarning),
                                              dateTime.ToString(), first.StartDate().ToString()));
        return first;
    }
    // A lone event runs back to back with itself, so every time from its start on belongs to it.
    if (events.size() == 1) return first;
    DateTime t = dateTime;
    // A time after the last end goes back by whole cycles at once, into the first pass.
    if (t >= events.back().EndDate()) {
        const std::int64_t cycle = CycleLength().Ticks();
        // The cycle is above zero here, as HasPositiveCycle has passed. With a start at day 0 and
        // a cycle of 7 days, day 16 gives 2 passes and becomes day 2; day 7 itself becomes day 0.
        const std::int64_t passes = (t - first.StartDate()).Ticks() / cycle;
        t = t.AddTicks(-passes * cycle);
    }
    for (const Event& event : events) {
        // Should two events overlap, the earlier in the list wins.
        if (event.Contains(t)) return event;
    }
    return Event::Empty();
}

}  // namespace pev
