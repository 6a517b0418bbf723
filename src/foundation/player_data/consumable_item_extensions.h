#pragma once

#include <cstdint>

#include "foundation/player_data/consumable_item.h"

namespace pev {

// Reading an item as a timed period: "now" is the device clock in whole Unix seconds.
struct ConsumableItemExtensions {
    // True while an unlimited item's period runs (now < end time).
    static bool HasUnlimited(const ConsumableItem& item);
    // Seconds left of an unlimited item's period, negative once it has ended; 0 for a count.
    static std::int64_t RemainingUnlimitedTimeSeconds(const ConsumableItem& item);
    // Seconds left for an unlimited item, the amount for a count.
    static std::int64_t GetNormalizedCount(const ConsumableItem& item);
    // As GetNormalizedCount but never below 0, for analytics parameters.
    static std::int64_t GetNormalizedCountForEvent(const ConsumableItem& item);
    // An item of a reward set or a price (a package, a change set) for analytics parameters:
    // there an unlimited item's amount is a period in seconds, not an end time, so this is
    // the amount for every item, never below 0.
    static std::int64_t GetPackageCountForEvent(const ConsumableItem& item);
};

}  // namespace pev
