#pragma once

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "offers/tiers/tier_manager.h"

namespace pev {

// The tier rule every kind's configuration meets: exactly one entry for each tier level the
// tier can reach, so the offer always has something to sell at the player's tier. `Entry`
// has a TierLevel.
template <class Entry>
std::optional<std::string> TierListProblem(const std::vector<Entry>& list, const char* listKey) {
    int counts[TierManager::MAX_TIER_LEVEL + 1] = {};
    for (const Entry& entry : list) {
        if (entry.TierLevel < TierManager::MIN_TIER_LEVEL ||
            entry.TierLevel > TierManager::MAX_TIER_LEVEL)
            return fmt::format("\"{0}\" names tier level {1}, outside {2} to {3}", listKey,
                               entry.TierLevel, TierManager::MIN_TIER_LEVEL,
                               TierManager::MAX_TIER_LEVEL);
        ++counts[entry.TierLevel];
    }
    for (int level = TierManager::MIN_TIER_LEVEL; level <= TierManager::MAX_TIER_LEVEL; ++level) {
        if (counts[level] == 0)
            return fmt::format("\"{0}\" has no entry for tier level {1}", listKey, level);
        if (counts[level] > 1) return fmt::format("\"{0}\" repeats tier level {1}", listKey, level);
    }
    return std::nullopt;
}

}  // namespace pev
