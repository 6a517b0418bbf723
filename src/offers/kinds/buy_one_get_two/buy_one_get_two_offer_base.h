/*
 * Describes the configuration record: a version and a list of tiers, each with a paid package and
 * its free rewards. ConfigurationProblem tells whether the list meets the rules the converter's
 * lookups and the popup count on.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/config/offer_records.h"
#include "platform/base/json_fields.h"

namespace pev {

struct BuyOneGetTwoOfferFreeConsumableModel {
    bool ShouldItBeInTheChest = false;
    pev::ConsumableData FreeConsumableData;

    BuyOneGetTwoOfferFreeConsumableModel Copy() const {
        // Aggregate initialisation goes by position, so the values must stay in the order the
        // fields are declared.
        return {ShouldItBeInTheChest, FreeConsumableData.Copy()};
    }

    PEV_JSON_FIELDS(BuyOneGetTwoOfferFreeConsumableModel, ShouldItBeInTheChest, FreeConsumableData)
};

// One tier: the paid package and the free rewards it unlocks, by order number.
struct BuyOneGetTwoOfferTierModel : TieredOffer {
    OfferBaseWithConsumableData Offer;
    // The index is the order number, so moving an entry changes which reward an order number
    // gives.
    std::vector<BuyOneGetTwoOfferFreeConsumableModel> FreeConsumableReward;

    PEV_JSON_FIELDS_DERIVED(BuyOneGetTwoOfferTierModel, ::pev::TieredOffer, Offer,
                            FreeConsumableReward)
};

// The buy-one-get-two offer's configuration.
struct BuyOneGetTwoOfferBase : OffersCommon, IHasVersion {
    // Names the list in problem texts; keep it equal to the field's name below.
    static constexpr const char* kListKey = "BuyOneGetTwoOfferList";
    // The popup gives free rewards 0 and 1.
    static constexpr std::size_t kFreeRewards = 2;

    std::int32_t version = 0;
    std::vector<BuyOneGetTwoOfferTierModel> BuyOneGetTwoOfferList;

    int Version() const override { return version; }
    std::optional<std::string> ConfigurationProblem() const;

    PEV_JSON_FIELDS_DERIVED(BuyOneGetTwoOfferBase, OffersCommon, version, BuyOneGetTwoOfferList)
};

}  // namespace pev
