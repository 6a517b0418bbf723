/*
 * Indexes the running configuration's packages by tier level and answers product and discount
 * lookups from that index. Both lookups go through GetOfferData, so each handles a missing tier
 * with one null check.
 */
#include "offers/kinds/traditional/traditional_data_converter.h"

#include <utility>

#include <fmt/format.h>

#include "offers/core/offer_discount.h"
#include "platform/engine/debug.h"

namespace pev {

TraditionalDataConverter::TraditionalDataConverter(
    std::shared_ptr<TraditionalCurrentDataProvider> traditionalCurrentDataProvider,
    const engine::ObjectTemplate* mapButtonTemplate)
    : KindDataConverter(std::move(traditionalCurrentDataProvider), mapButtonTemplate) {
    // Started from this body because the override and _traditionalBasesDict do not exist yet while
    // the base constructor runs.
    BuildIndex();
}

void TraditionalDataConverter::InitOfferBasesDict(
    TraditionalCurrentDataProvider& currentDataProvider) {
    // emplace never overwrites, so without the clear a rebuild would keep the packages of the
    // earlier configuration.
    _traditionalBasesDict.clear();
    for (const auto& model : currentDataProvider.GetCurrentData().TraditionalModelList) {
        // With tiers 1, 2, 2 the third entry is logged and dropped, and the second stays.
        if (!_traditionalBasesDict.emplace(model.TierLevel, model.OfferBase.Copy()).second)
            engine::Debug::LogError(fmt::format(kRepeatedTier, model.TierLevel));
    }
}

const OfferBaseWithConsumableData* TraditionalDataConverter::GetOfferData(int tierLevel) const {
    auto it = _traditionalBasesDict.find(tierLevel);
    // Points into the map, so the result must not be kept across a rebuild of the index.
    return it == _traditionalBasesDict.end() ? nullptr : &it->second;
}

std::shared_ptr<IAPOffersProduct> TraditionalDataConverter::GetOfferProduct(int tierLevel) {
    const auto* package = GetOfferData(tierLevel);
    if (!package) {
        engine::Debug::LogError(fmt::format(kNoPackage, tierLevel));
        return nullptr;
    }
    return MakeOfferProduct(*package);
}

DiscountModel TraditionalDataConverter::GetOfferDiscountModel(int tierLevel) {
    const auto* package = GetOfferData(tierLevel);
    // A tier without a package gives a 0 discount and, unlike GetOfferProduct, logs nothing.
    return MakeDiscountModel(package ? package->OffersBase.DiscountPercentage : 0.0f);
}

}  // namespace pev
