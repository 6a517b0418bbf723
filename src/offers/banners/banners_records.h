#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/save/i_has_version.h"
#include "offers/config/offer_records.h"
#include "platform/base/json_fields.h"

namespace pev {

// Stored as integers in the configuration.
enum class BannersType : std::int32_t { Normal = 0, HardLevel = 1, VeryHardLevel = 2, Life = 3 };
enum class BannersPriceType : std::int32_t { LowPrice = 0, HighPrice = 1 };

// The enumeration name ("Normal", "HardLevel", ...): the input of the banner source section.
const char* BannersTypeName(BannersType type);
const char* BannersPriceTypeName(BannersPriceType type);

// The key of a banner: which banner, at which price. Equal when both fields are.
struct BannerTypeModel {
    BannersType BannerType = BannersType::Normal;
    BannersPriceType PriceType = BannersPriceType::LowPrice;

    BannerTypeModel() = default;
    BannerTypeModel(BannersType bannerType, BannersPriceType priceType)
        : BannerType(bannerType), PriceType(priceType) {}

    bool operator==(const BannerTypeModel&) const = default;
    auto operator<=>(const BannerTypeModel&) const = default;

    PEV_JSON_FIELDS(BannerTypeModel, BannerType, PriceType)
};

// One banner's texts, analytics feature type, price data and pack.
struct BannersCommon {
    std::string PopupHeaderLocalizationKey;
    std::string PopupSloganLocalizationKey;
    std::string FeatureType;
    pev::BannerTypeModel BannerTypeModel;
    OffersBase BannerBase;
    pev::ConsumableData ConsumableData;

    BannersCommon Copy() const {
        BannersCommon copy;
        copy.PopupHeaderLocalizationKey = PopupHeaderLocalizationKey;
        copy.PopupSloganLocalizationKey = PopupSloganLocalizationKey;
        copy.FeatureType = FeatureType;
        copy.BannerTypeModel = BannerTypeModel;
        copy.BannerBase = BannerBase.Copy();
        copy.ConsumableData = ConsumableData.Copy();
        return copy;
    }

    PEV_JSON_FIELDS(BannersCommon, PopupHeaderLocalizationKey, PopupSloganLocalizationKey,
                    FeatureType, BannerTypeModel, BannerBase, ConsumableData)
};

// The banners' configuration ("BannersData"): one entry per banner pair.
struct BannersBase : IHasVersion {
    std::int32_t version = 0;
    std::vector<BannersCommon> BannersList;

    int Version() const override { return version; }
    // The seven pairs the game asks for, each exactly once, each with a discount below 100.
    static const std::vector<BannerTypeModel>& RequiredPairs();
    std::optional<std::string> ConfigurationProblem() const;

    PEV_JSON_FIELDS(BannersBase, version, BannersList)
};

}  // namespace pev
