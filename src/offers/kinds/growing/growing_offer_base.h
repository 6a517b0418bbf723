#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/core/tiered_package_list.h"

namespace pev {

// The growing offer's configuration: per tier level the series of packages, first bought first.
struct GrowingOfferBase : OffersCommon, IHasVersion {
    using GrowingModel = TieredPackageList;

    static constexpr const char* kListKey = "GrowingOfferTierList";
    // Its screen shows the packages of order numbers 0 to 2.
    static constexpr std::size_t kMinPackages = 3;

    std::int32_t version = 0;
    std::vector<GrowingModel> GrowingOfferTierList;

    int Version() const override { return version; }
    const std::vector<GrowingModel>& TierList() const { return GrowingOfferTierList; }
    std::optional<std::string> ConfigurationProblem() const {
        return TieredPackageListProblem(GrowingOfferTierList, kListKey, kMinPackages);
    }

    PEV_JSON_FIELDS_DERIVED(GrowingOfferBase, OffersCommon, version, GrowingOfferTierList)
};

}  // namespace pev
