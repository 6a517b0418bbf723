/*
 * Keeps one process-wide stash of event parameters between two calls: one replaces it whole, the
 * next appends it to the lists of the event being built and empties it.
 */
#include "ads_analytics/analytics/event_analytic_additional_parameters.h"

namespace pev {
namespace {

template <class List>
List CopyOf(const std::optional<List>& list) {
    return list ? *list : List{};
}

template <class List>
void AppendAndEmpty(std::optional<List>& target, std::optional<List>& stash) {
    // The target exists afterwards even when nothing is stashed, and a present integer list is
    // what makes PrimaryAnalyticsEvent add its level defaults.
    if (!target) target.emplace();
    if (!stash) return;
    target->insert(target->end(), stash->begin(), stash->end());
    // Emptied after the copy, so that a second event cannot carry the same parameters.
    stash->clear();
}

}  // namespace

EventListsData EventAnalyticAdditionalParameters::_eventData;

void EventAnalyticAdditionalParameters::SetAdditionalParameters(const EventListsData& eventData) {
    _eventData = EventListsData(CopyOf(eventData.Parameters), CopyOf(eventData.LongParameters),
                                CopyOf(eventData.DoubleParameters));
}

void EventAnalyticAdditionalParameters::SetAnalyticParameters(
    std::optional<EventListsData::StringList>& parameters,
    std::optional<EventListsData::LongList>& longParameters,
    std::optional<EventListsData::DoubleList>& doubleParameters) {
    AppendAndEmpty(parameters, _eventData.Parameters);
    AppendAndEmpty(longParameters, _eventData.LongParameters);
    AppendAndEmpty(doubleParameters, _eventData.DoubleParameters);
}

}  // namespace pev
