/*
 * Finds a kind asset by name; the event overload passes on the event's kind name, so an unknown
 * one gives nullptr there too.
 */
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"

namespace pev {

DailyEventType* DailyEventTypesPlaceHolder::GetEventObjectAsString(
    const std::string& eventName) const {
    const auto* found = EventTypes.Find(eventName);
    return found ? found->Get() : nullptr;
}

DailyEventType* DailyEventTypesPlaceHolder::GetEventObjectAsEventType(
    const daily_event::Event& event) const {
    return GetEventObjectAsString(event.eventTypeString);
}

}  // namespace pev
