/*
 * Builds event records whose lists come from one of three places: a shared empty object for token
 * events, a newly made object for three given lists, or the caller's own pointer. Fields a
 * constructor doesn't mention keep their defaults, so a named event has an empty token and a price
 * of 0.0.
 */
#include "startup/signals/event_data.h"

namespace pev {

namespace {

// Token events all point at the one shared empty lists, which nothing may change.
std::shared_ptr<const EventListsData> SharedEmptyLists() {
    // The aliasing constructor with an empty owner yields a non-null pointer that owns nothing, so
    // dropping the last copy never deletes the static object.
    static const std::shared_ptr<const EventListsData> empty(std::shared_ptr<void>(),
                                                             &EventListsData::Empty);
    return empty;
}

}  // namespace

EventData::EventData(std::string token) : token_(std::move(token)), lists_(SharedEmptyLists()) {}

EventData::EventData(std::string token, double localizedPrice, std::string isoCurrencyCode)
    : token_(std::move(token)),
      isoCurrencyCode_(std::move(isoCurrencyCode)),
      localizedPrice_(localizedPrice),
      lists_(SharedEmptyLists()) {}

// Take() accepts only an rvalue, hence each std::move. An absent list stays absent here and does
// not turn into an empty one.
EventData::EventData(std::string eventName, ListArg<StringList> parameters,
                     ListArg<LongList> longParameters, ListArg<DoubleList> doubleParameters)
    : eventName_(std::move(eventName)),
      lists_(std::make_shared<const EventListsData>(std::move(parameters).Take(),
                                                    std::move(longParameters).Take(),
                                                    std::move(doubleParameters).Take())) {}

EventData::EventData(std::string eventName, std::shared_ptr<const EventListsData> eventListsData)
    : eventName_(std::move(eventName)), lists_(std::move(eventListsData)) {}

}  // namespace pev
