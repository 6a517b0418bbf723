#pragma once

#include <memory>
#include <optional>

#include "live_events/schedule/i_live_event_data.h"
#include "live_events/schedule/scheduled_live_event_data.h"
#include "platform/base/date_time.h"

namespace pev {

// Which live event of a schedule is current. The answers keep the document they come from
// alive, so they stay valid after a newer document replaced it.
class ILiveEventProvider {
  public:
    virtual ~ILiveEventProvider() = default;
    virtual std::shared_ptr<const ILiveEventData> DefaultLiveEvent() const = 0;
    // GetLiveEventDataOrDefault of now.
    virtual std::shared_ptr<const ILiveEventData> CurrentLiveEventData() const = 0;
    // The window of the dated entry that holds now; empty when none does.
    virtual std::optional<DateTime> CurrentLiveEventStartDate() const = 0;
    virtual std::optional<DateTime> CurrentLiveEventFinishDate() const = 0;
    // The live event of the first entry, in list order, whose window holds `date`; else the
    // default.
    virtual std::shared_ptr<const ILiveEventData> GetLiveEventDataOrDefault(
        const DateTime& date) const = 0;
    // The first entry whose window holds `date`; null when none does.
    virtual std::shared_ptr<const ScheduledLiveEventData> GetScheduledLiveEventData(
        const DateTime& date) const = 0;
};

}  // namespace pev
