/*
 * Turns the raw fields of a daily-event entry, a start text and a day count, into the start time
 * and length that date look-ups compare against. The full constructor runs OnAfterDeserialize at
 * once; a default-constructed event keeps its derived values unset until that method is called,
 * and a later edit of the raw fields needs another call. Validate reads the same text but changes
 * nothing.
 */
#include "ticks/level_end/daily_event_types.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/date/date_time_serializer.h"
#include "platform/engine/debug.h"

namespace pev::daily_event {

Event::Event(std::string eventTypeString, std::vector<EventStep> eventSteps,
             std::string startDateString, std::int32_t eventDurationDays)
    : eventTypeString(std::move(eventTypeString)),
      eventSteps(std::move(eventSteps)),
      startDateString(std::move(startDateString)),
      eventDurationDays(eventDurationDays) {
    OnAfterDeserialize();
}

const Event& Event::Empty() {
    static const Event empty = [] {
        // The default constructor parses nothing, so the derived start and length are set by hand.
        // With zero length, start and end coincide and Contains is false for every date.
        Event blank;
        blank.eventTypeString = kBlankType;
        blank.startDateString = "0001-01-01";
        blank.startDate = DateTime::MinValue;
        blank.eventDuration = TimeSpan::Zero;
        return blank;
    }();
    return empty;
}

std::pair<bool, std::string> Event::Validate() const {
    DateTime parsed;
    if (DateTimeSerializer::TryParseFromDateTimeString(startDateString, parsed, false))
        return {true, std::string()};
    return {false, std::string(kValidateFailed) + " \"" + startDateString + "\""};
}

void Event::OnAfterDeserialize() {
    try {
        startDate = DateTimeSerializer::DateAndTime::ParseDateTimeUtc(startDateString);
    } catch (const std::exception&) {
        // A 7-day entry with an unreadable start thus covers 1970-01-01 up to, but not including,
        // 1970-01-08.
        startDate = DateTime::UnixEpoch;
        // The parse error travels as the nested cause of the logged one.
        try {
            std::throw_with_nested(std::runtime_error(kStartDateParseError));
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    // A length whose end lies outside the calendar would make every look-up of the schedule
    // throw; such an event lasts nothing.
    try {
        // Needs the startDate settled above, because EndDate() adds the two; that sum is discarded
        // and only its exception matters.
        eventDuration = TimeSpan::FromDays(eventDurationDays);
        (void)EndDate();
    } catch (const std::exception&) {
        eventDuration = TimeSpan::Zero;
        engine::Debug::LogError(
            fmt::format(fmt::runtime(kDurationOutOfRange), eventDurationDays, startDateString));
    }
}

}  // namespace pev::daily_event
