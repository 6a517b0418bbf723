/*
 * Gives the banner enums printable names and checks that a configuration is complete enough to
 * use. The check walks the required pairs first and the discounts second, and reports the first
 * problem it meets as text.
 */
#include "offers/banners/banners_records.h"

#include <algorithm>

#include <fmt/format.h>

namespace pev {

const char* BannersTypeName(BannersType type) {
    switch (type) {
        case BannersType::Normal:
            return "Normal";
        case BannersType::HardLevel:
            return "HardLevel";
        case BannersType::VeryHardLevel:
            return "VeryHardLevel";
        case BannersType::Life:
            return "Life";
    }
    // Reached when the enum holds a number outside its named values, for example after a cast.
    return "Unknown";
}

const char* BannersPriceTypeName(BannersPriceType type) {
    switch (type) {
        case BannersPriceType::LowPrice:
            return "LowPrice";
        case BannersPriceType::HighPrice:
            return "HighPrice";
    }
    return "Unknown";
}

// Life is required at LowPrice only, hence seven pairs and not eight. The list is built at the
// first call and the reference stays valid afterwards.
const std::vector<BannerTypeModel>& BannersBase::RequiredPairs() {
    static const std::vector<BannerTypeModel> kPairs{
        {BannersType::Normal, BannersPriceType::LowPrice},
        {BannersType::Normal, BannersPriceType::HighPrice},
        {BannersType::HardLevel, BannersPriceType::LowPrice},
        {BannersType::HardLevel, BannersPriceType::HighPrice},
        {BannersType::VeryHardLevel, BannersPriceType::LowPrice},
        {BannersType::VeryHardLevel, BannersPriceType::HighPrice},
        {BannersType::Life, BannersPriceType::LowPrice}};
    return kPairs;
}

// An empty result means no problem. An empty BannersList fails at once with "the banner (Normal,
// LowPrice) has no entry".
std::optional<std::string> BannersBase::ConfigurationProblem() const {
    auto name = [](const BannerTypeModel& pair) {
        return fmt::format("({0}, {1})", BannersTypeName(pair.BannerType),
                           BannersPriceTypeName(pair.PriceType));
    };
    for (const BannerTypeModel& pair : RequiredPairs()) {
        // Counts instead of stopping at the first match, so that duplicates show: two Life entries
        // at LowPrice give "is listed 2 times".
        const auto count = std::count_if(
            BannersList.begin(), BannersList.end(),
            [&](const BannersCommon& entry) { return entry.BannerTypeModel == pair; });
        if (count == 0) return fmt::format("the banner {0} has no entry", name(pair));
        if (count > 1) return fmt::format("the banner {0} is listed {1} times", name(pair), count);
    }
    // Covers every entry, required or not. At 20 percent the divisor is 0.8; at 100 it would be 0,
    // and above that negative.
    for (const BannersCommon& entry : BannersList) {
        // The price before the discount divides by (1 - d/100).
        if (entry.BannerBase.DiscountPercentage >= 100.0f)
            return fmt::format("the banner {0} has a discount of {1} percent",
                               name(entry.BannerTypeModel), entry.BannerBase.DiscountPercentage);
    }
    return std::nullopt;
}

}  // namespace pev
