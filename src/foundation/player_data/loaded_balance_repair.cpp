/*
 * Cleans a loaded balance list in two passes and returns the repair texts. The first pass rebuilds
 * the list without null entries or repeated names, and the second raises negative amounts to 0 in
 * what is left. An unchanged list, or one that only lost nulls, gives no texts.
 */
#include "foundation/player_data/loaded_balance_repair.h"

#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace pev {

std::vector<std::string> RepairLoadedBalances(ConsumableData& balances) {
    std::vector<std::string> repairs;
    std::set<std::string_view> seen;
    std::vector<ConsumableData::ItemPtr> kept;
    std::string dropped;
    kept.reserve(balances.ConsumableItems.size());
    for (auto& item : balances.ConsumableItems) {
        if (!item) continue;
        // With "coin" 5 followed by "coin" 9, the 5 stays and the 9 goes into the text. A dropped
        // negative amount gets no text of its own.
        if (!seen.insert(item->Name()).second) {
            if (!dropped.empty()) dropped += ", ";
            dropped += fmt::format("\"{}\" {}", item->Name(), item->Amount());
            continue;
        }
        kept.push_back(item);
    }
    if (!dropped.empty()) {
        repairs.push_back(fmt::format(
            "repeated consumable entries are dropped, the first of each name is kept: {}",
            dropped));
    }
    balances.ConsumableItems = std::move(kept);
    for (const auto& item : balances.ConsumableItems) {
        if (item->Amount() >= 0) continue;
        repairs.push_back(fmt::format("the amount of \"{}\" is {}, below 0; it counts as 0",
                                      item->Name(), item->Amount()));
        item->SetAmount(0);
    }
    return repairs;
}

}  // namespace pev
