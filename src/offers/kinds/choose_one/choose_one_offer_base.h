#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/core/tiered_package_list.h"

namespace pev {

// The ChooseOne offer's configuration: per tier level a choice of the tier's packages.
struct ChooseOneOfferBase : OffersCommon, IHasVersion {
    using ChooseOneModel = TieredPackageList;

    static constexpr const char* kListKey = "ChooseOneOfferTierList";
    // At least this many packages per tier: its screen shows three packages.
    static constexpr std::size_t kMinPackages = 3;

    std::int32_t version = 0;
    std::vector<ChooseOneModel> ChooseOneOfferTierList;

    int Version() const override { return version; }
    const std::vector<ChooseOneModel>& TierList() const { return ChooseOneOfferTierList; }
    std::optional<std::string> ConfigurationProblem() const {
        return TieredPackageListProblem(ChooseOneOfferTierList, kListKey, kMinPackages);
    }

    PEV_JSON_FIELDS_DERIVED(ChooseOneOfferBase, OffersCommon, version, ChooseOneOfferTierList)
};

}  // namespace pev
