/*
 * Turns an entry's stored date texts into UTC times on demand and tests a date against the window
 * they form.
 */
#include "live_events/schedule/scheduled_live_event_data.h"

#include <utility>

#include "foundation/date/date_time_serializer.h"
#include "platform/base/text_util.h"

namespace pev {
namespace {

DateTime ParseUtcOrEpoch(const std::string& text) {
    // A blank start therefore opens the window at 1970-01-01, while a blank finish closes it
    // there, before any present date.
    if (text::IsEmptyOrWhiteSpace(text)) return DateTime::UnixEpoch;
    return DateTimeSerializer::DateAndTime::ParseDateTimeUtc(text);
}

}  // namespace

ScheduledLiveEventData::ScheduledLiveEventData(std::string startDate, std::string finishDate,
                                               LiveEventData data)
    : startDate(std::move(startDate)), finishDate(std::move(finishDate)), _data(std::move(data)) {}

DateTime ScheduledLiveEventData::StartDate() const {
    return ParseUtcOrEpoch(startDate);
}

DateTime ScheduledLiveEventData::FinishDate() const {
    return ParseUtcOrEpoch(finishDate);
}

bool ScheduledLiveEventData::IsDateInRange(const DateTime& date) const {
    // The finish text is parsed only once the start has passed, so an unreadable finish date
    // throws no earlier than that.
    return StartDate() <= date && date <= FinishDate();
}

}  // namespace pev
