/*
 * Indexes the running configuration by tier level into two maps, one for paid packages and one for
 * free rewards, and answers lookups from them. The maps hold copies, so lookups do not go back to
 * the provider. Products and discounts are built from the paid package at each call.
 */
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"

#include <fmt/format.h>

#include "offers/core/offer_discount.h"
#include "platform/engine/debug.h"

namespace pev {

BuyOneGetTwoDataConverter::BuyOneGetTwoDataConverter(
    std::shared_ptr<BuyOneGetTwoCurrentDataProvider> provider,
    const engine::ObjectTemplate* mapButtonTemplate)
    : KindDataConverter(std::move(provider), mapButtonTemplate) {
    // Called in this body because the maps exist only now, and a virtual call from a base
    // constructor would not reach this class's InitOfferBasesDict.
    BuildIndex();
}

void BuyOneGetTwoDataConverter::InitOfferBasesDict(
    BuyOneGetTwoCurrentDataProvider& currentDataProvider) {
    // Both maps are emptied first; otherwise a rebuild would report the old tiers as repeats and
    // keep their data.
    _buyOneGetTwoBasesDict.clear();
    _buyOneGetTwoFreeDictionary.clear();
    for (const auto& entry : currentDataProvider.GetCurrentData().BuyOneGetTwoOfferList) {
        if (!_buyOneGetTwoBasesDict.emplace(entry.TierLevel, entry.Offer.Copy()).second) {
            engine::Debug::LogError(fmt::format(
                "BuyOneGetTwoDataConverter | Tier level {0} is listed twice; the first entry is "
                "used.",
                entry.TierLevel));
            // Skips the repeat's rewards too: two entries with two rewards each would otherwise
            // leave four under one tier.
            continue;
        }
        auto& free = _buyOneGetTwoFreeDictionary[entry.TierLevel];
        for (const auto& reward : entry.FreeConsumableReward) free.push_back(reward.Copy());
    }
}

// The pointer leads into the map, so it must not be kept across a rebuild.
const OfferBaseWithConsumableData* BuyOneGetTwoDataConverter::GetOfferData(int tierLevel) const {
    auto it = _buyOneGetTwoBasesDict.find(tierLevel);
    return it == _buyOneGetTwoBasesDict.end() ? nullptr : &it->second;
}

std::shared_ptr<IAPOffersProduct> BuyOneGetTwoDataConverter::GetOfferProduct(int tierLevel) {
    const auto* package = GetOfferData(tierLevel);
    if (!package) {
        engine::Debug::LogError(fmt::format(
            "BuyOneGetTwoDataConverter | The configuration has no package for tier {0}.",
            tierLevel));
        return nullptr;
    }
    return MakeOfferProduct(*package);
}

DiscountModel BuyOneGetTwoDataConverter::GetOfferDiscountModel(int tierLevel) {
    const auto* package = GetOfferData(tierLevel);
    // An unknown tier counts as a discount of 0 and, unlike in GetOfferProduct, is not logged.
    return MakeDiscountModel(package ? package->OffersBase.DiscountPercentage : 0.0f);
}

const BuyOneGetTwoOfferFreeConsumableModel* BuyOneGetTwoDataConverter::GetBuyOneGetTwoFreeData(
    int tierLevel, int order) const {
    auto it = _buyOneGetTwoFreeDictionary.find(tierLevel);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // two rewards, orders 0 and 1 are found and 2 gives null.
    if (it == _buyOneGetTwoFreeDictionary.end() || order < 0 ||
        order >= static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[static_cast<std::size_t>(order)];
}

}  // namespace pev
