/*
 * Returns the first problem found in the configuration as text, or nullopt: tier levels are
 * checked first, then the number of free rewards.
 */
#include "offers/kinds/buy_one_get_two/buy_one_get_two_offer_base.h"

#include <fmt/format.h>

#include "offers/core/tier_list_check.h"

namespace pev {

std::optional<std::string> BuyOneGetTwoOfferBase::ConfigurationProblem() const {
    if (auto problem = TierListProblem(BuyOneGetTwoOfferList, kListKey)) return problem;
    for (const auto& entry : BuyOneGetTwoOfferList) {
        // A minimum only: one reward is reported, while three pass.
        if (entry.FreeConsumableReward.size() < kFreeRewards)
            return fmt::format("\"{0}\" tier level {1} has {2} free rewards, fewer than {3}",
                               kListKey, entry.TierLevel, entry.FreeConsumableReward.size(),
                               kFreeRewards);
    }
    return std::nullopt;
}

}  // namespace pev
