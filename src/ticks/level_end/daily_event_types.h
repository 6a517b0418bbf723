#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"
#include "platform/base/time_span.h"

namespace pev {

// The daily event's schedule entries, read by the level chains and the play-on pages as much
// as by the live-events subsystem. Their own namespace keeps `Event` apart from pev::Event.
namespace daily_event {

// One step of an event: the items to collect from the start of the step and its gift.
struct EventStep {
    std::int32_t targetAmount = 0;
    ConsumableData gift;

    PEV_JSON_FIELDS(EventStep, targetAmount, gift)
};

// One event of the schedule. The start and the length are worked out right after a read; the
// event covers [StartDate, EndDate).
class Event {
  public:
    static constexpr const char* kBlankType = "blank";
    static constexpr const char* kStartDateParseError =
        "DailyEvent || Date time start date parse error ";
    static constexpr const char* kValidateFailed = "Failed to parse";
    static constexpr const char* kDurationOutOfRange =
        "DailyEvent || An event of {0} days from \"{1}\" ends outside the calendar; it lasts "
        "nothing.";

    Event() = default;
    Event(std::string eventTypeString, std::vector<EventStep> eventSteps,
          std::string startDateString, std::int32_t eventDurationDays);

    // The one blank event: no steps, starting at the minimum date-time, lasting nothing.
    static const Event& Empty();

    const DateTime& StartDate() const { return startDate; }
    const TimeSpan& EventDuration() const { return eventDuration; }
    DateTime EndDate() const { return startDate + eventDuration; }
    // Start included, end excluded.
    bool Contains(const DateTime& date) const { return startDate <= date && date < EndDate(); }

    // The editor's check of the start text: (true, "") when it reads as a date, else false
    // and `Failed to parse "<text>"`.
    std::pair<bool, std::string> Validate() const;

    // Parses the start (the Unix epoch and a logged error when it cannot be read) and the
    // length (none, with a logged error, when the end would lie outside the calendar).
    void OnAfterDeserialize();

    std::string eventTypeString;
    std::vector<EventStep> eventSteps;
    std::string startDateString;
    std::int32_t eventDurationDays = 0;

  private:
    DateTime startDate;
    TimeSpan eventDuration;

  public:
    PEV_JSON_FIELDS(Event, eventTypeString, eventSteps, startDateString, eventDurationDays)
};

}  // namespace daily_event

// The controller's working copy of the player's progress in the current event.
struct DailyEventPlayerData {
    std::int32_t currentProgress = 0;
    // The step the player works on; past the last step once all are done.
    std::int32_t currentStep = 0;
    bool hasPopupViewed = false;
    // The kind name of the event the progress belongs to.
    std::string currentEvent;
    // When that event's pass of the schedule started (Unix seconds); 0 when not known.
    std::int64_t eventStartTime = 0;
};

}  // namespace pev
