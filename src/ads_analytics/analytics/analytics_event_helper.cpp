/*
 * Turns a set of consumable items into (name, count) parameters. Both public functions share one
 * loop and differ only in the naming function they pass to it, so for the same data their counts
 * and order agree.
 */
#include "ads_analytics/analytics/analytics_event_helper.h"

#include "foundation/player_data/consumable_event_name_getter.h"
#include "foundation/player_data/consumable_item_extensions.h"

namespace pev {
namespace {

template <class NameOf>
AnalyticsParameterList ListOf(const ConsumableData& data, NameOf nameOf) {
    AnalyticsParameterList list;
    // Created before the loop, so a set without items gives an empty list, not an absent one.
    list.ParameterLongList.emplace();
    for (const auto& item : data.ConsumableItems) {
        // Null entries are left out, so the list can be shorter than the set.
        if (!item) continue;
        list.ParameterLongList->emplace_back(
            nameOf(*item), ConsumableItemExtensions::GetPackageCountForEvent(*item));
    }
    return list;
}

}  // namespace

AnalyticsParameterList AnalyticsEventHelper::GetParameterListFromConsumableData(
    const ConsumableData& data) {
    return ListOf(data, [](const ConsumableItem& item) {
        return ConsumableEventNameGetter::GetConsumableItemEventName(item.Name());
    });
}

AnalyticsParameterList AnalyticsEventHelper::GetParameterListFromPlayerConsumableData(
    const ConsumableData& data) {
    return ListOf(data, [](const ConsumableItem& item) { return item.Name(); });
}

}  // namespace pev
