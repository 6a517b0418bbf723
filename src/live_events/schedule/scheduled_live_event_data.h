#pragma once

#include <string>

#include "live_events/schedule/live_event_data.h"
#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"

namespace pev {

// One dated entry of a schedule: a live event and the window, both ends included, in which it
// is the current one.
class ScheduledLiveEventData {
  public:
    ScheduledLiveEventData() = default;
    ScheduledLiveEventData(std::string startDate, std::string finishDate, LiveEventData data);

    // The texts parsed as UTC at every read; a blank text is the Unix epoch. FormatError for a
    // text in none of the date-time formats.
    DateTime StartDate() const;
    DateTime FinishDate() const;
    const ILiveEventData& Data() const { return _data; }
    const std::string& StartDateText() const { return startDate; }
    const std::string& FinishDateText() const { return finishDate; }

    // StartDate <= date <= FinishDate.
    bool IsDateInRange(const DateTime& date) const;

  private:
    std::string startDate;
    std::string finishDate;
    LiveEventData _data;

  public:
    PEV_JSON_FIELDS(ScheduledLiveEventData, startDate, finishDate, _data)
};

}  // namespace pev
