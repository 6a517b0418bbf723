#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "offers/config/offer_records.h"
#include "platform/base/json_fields.h"
#include "platform/engine/math/color.h"

namespace pev {

enum class EnchantedPathOfferType : std::int32_t { Free = 0, IAP = 1 };

// One step of the path: claimed when free, bought when paid.
struct EnchantedPathOfferTierModel {
    EnchantedPathOfferType EnchantedPathStepType = EnchantedPathOfferType::Free;
    bool IsItCovered = false;
    bool DontShowTheCloseButton = false;
    BaseTieredOffer TieredOffer;
    pev::ConsumableData ConsumableData;

    bool IsPaid() const { return EnchantedPathStepType == EnchantedPathOfferType::IAP; }
    EnchantedPathOfferTierModel Copy() const {
        EnchantedPathOfferTierModel copy;
        copy.EnchantedPathStepType = EnchantedPathStepType;
        copy.IsItCovered = IsItCovered;
        copy.DontShowTheCloseButton = DontShowTheCloseButton;
        copy.TieredOffer = TieredOffer;
        copy.ConsumableData = ConsumableData.Copy();
        return copy;
    }

    PEV_JSON_FIELDS(EnchantedPathOfferTierModel, EnchantedPathStepType, IsItCovered,
                    DontShowTheCloseButton, TieredOffer, ConsumableData)
};

// Where each start tier enters the path P and the tail that repeats after its end, as indices
// into P. The tier-k path is P's first three steps, then P from its k-th paid step on; the
// tail runs from the first paid step of tier level 3 to the end.
struct EnchantedPathLayout {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<std::size_t> paidSteps;             // P's paid steps, in order
    std::array<std::vector<std::size_t>, 4> paths;  // start tiers 1 to 4
    std::vector<std::size_t> tail;

    static EnchantedPathLayout Build(const std::vector<EnchantedPathOfferTierModel>& steps);
    // The index in P of step `n` of the start tier's path, continuing into the tail; kNone for
    // a start tier outside 1 to 4 or a path that cannot continue.
    std::size_t StepIndex(int startTier, long long n) const;
};

// The enchanted path's configuration: the whole path in walking order.
struct EnchantedPathOfferBase : OffersCommon, IHasVersion {
    static constexpr const char* kListKey = "EnchantedPathOfferTierList";
    // The popup shows three steps, coloured by window position 0 to 2.
    static constexpr std::size_t kMinSteps = 3;
    static constexpr std::size_t kMinColours = 3;
    static constexpr std::size_t kMinPaidSteps = 4;

    std::int32_t version = 0;
    std::vector<engine::Color> StepBgColorsList;
    std::vector<EnchantedPathOfferTierModel> EnchantedPathOfferTierList;

    int Version() const override { return version; }
    // Refuses a path the popup could not show, or one whose paid steps would not come in the
    // order the inner tier expects (k, k+1, ..., 4, then 3, 4, 3, ... for start tier k): a
    // window would then sell one step's product with another step's package.
    std::optional<std::string> ConfigurationProblem() const;

    PEV_JSON_FIELDS_DERIVED(EnchantedPathOfferBase, OffersCommon, version, StepBgColorsList,
                            EnchantedPathOfferTierList)
};

}  // namespace pev
