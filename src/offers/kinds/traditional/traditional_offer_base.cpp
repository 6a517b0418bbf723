/*
 * Checks the package list by tier and returns the problem found, if any.
 */
#include "offers/kinds/traditional/traditional_offer_base.h"

#include "offers/core/tier_list_check.h"

namespace pev {

std::optional<std::string> TraditionalOfferBase::ConfigurationProblem() const {
    return TierListProblem(TraditionalModelList, kListKey);
}

}  // namespace pev
