#include "purchases/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "purchases/products/kestrova_products.h"

namespace pev {
namespace {

template <class T>
void RegisterProduct(const char* name) {
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

}  // namespace

void RegisterPurchasesTypes() {
    engine::RegisterEnum<sdk::ProductType>({{"Consumable", sdk::ProductType::Consumable},
                                            {"NonConsumable", sdk::ProductType::NonConsumable},
                                            {"Subscription", sdk::ProductType::Subscription}});
    engine::RegisterStruct<ProductID>()
        .Field("ProductIdAndroid", &ProductID::ProductIdAndroid)
        .Field("ProductIdAmazon", &ProductID::ProductIdAmazon)
        .Field("ProductIdIOS", &ProductID::ProductIdIOS);
    engine::RegisterStruct<AttributionProductIDTokens>()
        .Field(AttributionProductIDTokens::kAndroidKey, &AttributionProductIDTokens::AndroidToken)
        .Field(AttributionProductIDTokens::kAmazonKey, &AttributionProductIDTokens::AmazonToken)
        .Field(AttributionProductIDTokens::kIOSKey, &AttributionProductIDTokens::IOSToken);

    RegisterProduct<KestrovaIAPSingleProductSO>("KestrovaIAPSingleProductSO");
    RegisterProduct<KestrovaIAPPackageProductSO>("KestrovaIAPPackageProductSO");
    RegisterProduct<IAPPiggyBankProductSO>("IAPPiggyBankProductSO");
    RegisterProduct<IAPEndlessTreasureProductSO>("IAPEndlessTreasureProductSO");
    RegisterProduct<IAPOffersProduct>("IAPOffersProduct");
    RegisterProduct<IAPPlayOnBannersProduct>("IAPPlayOnBannersProduct");
    RegisterProduct<IAPLifeBannersProduct>("IAPLifeBannersProduct");
    auto catalog = di::RegisterDataAsset<KestrovaIAPProductCatalog>("KestrovaIAPProductCatalog");
    IAPProductCatalog<ConsumableData>::WithFields(catalog);
}

}  // namespace pev
