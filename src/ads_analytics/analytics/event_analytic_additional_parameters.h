#pragma once

#include <optional>

#include "startup/signals/event_lists_data.h"

namespace pev {

// The parameters a feature's buy button leaves for the purchase it is about to start; the
// next purchase event carries them and empties the stash, a failed purchase drops them.
// Process-wide and never saved. Main thread only.
class EventAnalyticAdditionalParameters {
  public:
    // Replaces the stash with copies of the three lists; an absent list stashes as empty.
    static void SetAdditionalParameters(const EventListsData& eventData);
    // Appends the stashed parameters, in stored order, to the given lists (an absent list is
    // created), then empties the stash.
    static void SetAnalyticParameters(std::optional<EventListsData::StringList>& parameters,
                                      std::optional<EventListsData::LongList>& longParameters,
                                      std::optional<EventListsData::DoubleList>& doubleParameters);
    // What is stashed now (for tests and the QA panel).
    static const EventListsData& Stashed() { return _eventData; }

  private:
    static EventListsData _eventData;
};

}  // namespace pev
