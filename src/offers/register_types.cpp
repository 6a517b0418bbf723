#include "offers/register_types.h"

#include "foundation/player_data/consumable_data.h"
#include "offers/kinds/traditional/iap_traditional_offer_product_so.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

template <class T>
void RegisterOfferProduct(const char* name) {
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

}  // namespace

void RegisterOffersTypes() {
    RegisterOfferProduct<IAPTraditionalOfferProductSO>("IAPTraditionalOfferProductSO");
}

}  // namespace pev
