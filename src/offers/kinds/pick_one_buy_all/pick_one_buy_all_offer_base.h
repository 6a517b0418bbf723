#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/core/tiered_package_list.h"

namespace pev {

// The PickOneBuyAll offer's configuration: per tier level single packages and, fourth, a buy-all
// bundle.
struct PickOneBuyAllOfferBase : OffersCommon, IHasVersion {
    using PickOneBuyAllModel = TieredPackageList;

    static constexpr const char* kListKey = "PickOneBuyAllOfferTierList";
    // At least this many packages per tier: its badge reads order number 3, the buy-all bundle.
    static constexpr std::size_t kMinPackages = 4;

    std::int32_t version = 0;
    std::vector<PickOneBuyAllModel> PickOneBuyAllOfferTierList;

    int Version() const override { return version; }
    const std::vector<PickOneBuyAllModel>& TierList() const { return PickOneBuyAllOfferTierList; }
    std::optional<std::string> ConfigurationProblem() const {
        return TieredPackageListProblem(PickOneBuyAllOfferTierList, kListKey, kMinPackages);
    }

    PEV_JSON_FIELDS_DERIVED(PickOneBuyAllOfferBase, OffersCommon, version,
                            PickOneBuyAllOfferTierList)
};

}  // namespace pev
