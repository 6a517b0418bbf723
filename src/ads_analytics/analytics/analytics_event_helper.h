#pragma once

#include <optional>

#include "foundation/player_data/consumable_data.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// Analytics parameters by value kind; only the lists that are filled are present.
class AnalyticsParameterList {
  public:
    std::optional<EventListsData::StringList> ParameterStringList;
    std::optional<EventListsData::LongList> ParameterLongList;
    std::optional<EventListsData::DoubleList> ParameterDoubleList;
};

// A reward set as (name, count) parameters, one per item in order; an unlimited item counts
// its period's seconds (never below 0), as the earn event of the same grant does.
class AnalyticsEventHelper {
  public:
    // Keyed by the items' analytics names.
    static AnalyticsParameterList GetParameterListFromConsumableData(const ConsumableData& data);
    // Keyed by the items' own consumable names.
    static AnalyticsParameterList GetParameterListFromPlayerConsumableData(
        const ConsumableData& data);
};

}  // namespace pev
