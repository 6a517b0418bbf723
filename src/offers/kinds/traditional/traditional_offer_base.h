#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/config/offer_records.h"
#include "platform/base/json_fields.h"

namespace pev {

// The Traditional offer's configuration: one package per tier level, sold once.
struct TraditionalOfferBase : OffersCommon, IHasVersion {
    struct TraditionalModel : TieredOffer {
        OfferBaseWithConsumableData OfferBase;

        PEV_JSON_FIELDS_DERIVED(TraditionalModel, ::pev::TieredOffer, OfferBase)
    };

    static constexpr const char* kListKey = "TraditionalModelList";

    std::int32_t version = 0;
    std::vector<TraditionalModel> TraditionalModelList;

    int Version() const override { return version; }
    // A document that repeats or lacks a tier level is not used.
    std::optional<std::string> ConfigurationProblem() const;

    PEV_JSON_FIELDS_DERIVED(TraditionalOfferBase, OffersCommon, version, TraditionalModelList)
};

}  // namespace pev
