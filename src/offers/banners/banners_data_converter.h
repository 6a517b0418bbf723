#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "offers/banners/banners_config.h"
#include "offers/banners/banners_records.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"

namespace pev {

// A banner product of its own class (the class picks the completion popup), with the
// entry's ids, default price, attribution tokens and pack; all else keeps the defaults.
template <class TProduct>
std::shared_ptr<TProduct> CreateBannerProductInstance(const pev::ProductID& productID,
                                                      float defaultPrice,
                                                      const AttributionProductIDTokens& tokens,
                                                      const ConsumableData& consumableData) {
    auto product = std::make_shared<TProduct>();
    product->SetFields(productID, defaultPrice);
    product->SetAttributionTokens(tokens);
    product->ConsumableDataPackage = consumableData.Copy();
    return product;
}

// The banner configuration of this run, by banner pair.
class BannersDataConverter {
  public:
    struct DiscountModel {
        bool HasDiscount = false;
        float DiscountPercentage = 0;
    };

    static constexpr const char* kNoEntry =
        "BannersDataConverter | The configuration has no banner ({0}, {1}).";

    // Adopts the newest of cache, frozen copy and default resource, then indexes it.
    PEV_INJECT(BannersDataConverter,
               std::shared_ptr<BannersCurrentDataProvider> bannersCurrentDataProvider);

    // The pair's entry; null (logged) when the configuration has none.
    const BannersCommon* GetBannerData(const BannerTypeModel& model) const;
    // A new product at every call; null (logged) for a pair without an entry.
    std::shared_ptr<IAPPlayOnBannersProduct> GetPlayOnBannerProduct(
        const BannerTypeModel& model) const;
    std::shared_ptr<IAPLifeBannersProduct> GetLifeBannerProduct(const BannerTypeModel& model) const;
    DiscountModel GetBannerDiscountModel(const BannerTypeModel& model) const;
    std::string GetBannerLocalizedHeaderKey(const BannerTypeModel& model) const;
    std::string GetBannerLocalizedSloganKey(const BannerTypeModel& model) const;
    std::string GetFeatureType(const BannerTypeModel& model) const;

  private:
    template <class TProduct>
    std::shared_ptr<TProduct> MakeProduct(const BannerTypeModel& model) const {
        const BannersCommon* entry = GetBannerData(model);
        if (!entry) return nullptr;
        return CreateBannerProductInstance<TProduct>(
            entry->BannerBase.ProductID, entry->BannerBase.DefaultPrice,
            entry->BannerBase.AdjustProductIDTokens, entry->ConsumableData);
    }

    std::shared_ptr<BannersCurrentDataProvider> _bannersCurrentDataProvider;
    std::map<std::pair<BannersType, BannersPriceType>, BannersCommon> _bannersBasesDict;
};

}  // namespace pev
