#pragma once

#include <memory>
#include <utility>

#include "foundation/player_data/consumable_data.h"
#include "purchases/products/iap_product.h"

namespace pev {

// The game's concrete product and catalogue asset types (the reward sets are consumables).
class KestrovaIAPSingleProductSO : public IAPSingleProduct<ConsumableData> {};
class KestrovaIAPPackageProductSO : public IAPPackageProduct<ConsumableData> {};
class IAPPiggyBankProductSO : public IAPPiggyBankProduct<ConsumableData> {};
class IAPEndlessTreasureProductSO : public IAPEndlessTreasureProduct<ConsumableData> {};
class IAPBattlePassProductSO : public IAPBattlePassProduct<ConsumableData> {};
// Offers, play-on banners and life banners sell catalogue products of their own kinds.
class IAPOffersProduct : public IAPProduct<ConsumableData> {
  public:
    // An offer package as a product: its ids, default price, attribution tokens and its own
    // copy of the contents; everything else keeps the product defaults.
    static std::shared_ptr<IAPOffersProduct> CreateInstance(pev::ProductID productID,
                                                            float defaultPrice,
                                                            AttributionProductIDTokens tokens,
                                                            const ConsumableData& consumableData) {
        auto product = std::make_shared<IAPOffersProduct>();
        product->SetFields(std::move(productID), defaultPrice);
        product->SetAttributionTokens(std::move(tokens));
        product->ConsumableDataPackage = consumableData.Copy();
        return product;
    }
};
class IAPPlayOnBannersProduct : public IAPProduct<ConsumableData> {};
class IAPLifeBannersProduct : public IAPProduct<ConsumableData> {};

class KestrovaIAPProductCatalog : public IAPProductCatalog<ConsumableData> {
  public:
    // The one catalogue of every platform (each product carries its own per-platform ids).
    static constexpr const char* kAssetKey = "purchases/KestrovaIAPProductCatalog";
};

// The product ids the code itself names.
struct ProductIds {
    static constexpr const char* kSmallPackage = "kestro_201_small";
    static constexpr const char* kOneTimePackage = "tvn_752_one_time";
    static constexpr const char* kRemoveAds = "kestro_501_removeads";
    static constexpr const char* kCoins = "kestro_101_coins";
};

}  // namespace pev
