/*
 * Registers the product asset type of each offer kind under a name, so that data documents can
 * create it. Every type goes through one helper, which registers the asset and then adds the
 * fields of the common consumable product.
 */
#include "offers/register_types.h"

#include "foundation/player_data/consumable_data.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"
#include "offers/kinds/choose_one/choose_one_data.h"
#include "offers/kinds/enchanted_path/enchanted_path_data.h"
#include "offers/kinds/growing/growing_data.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data.h"
#include "offers/kinds/traditional/iap_traditional_offer_product_so.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// T is expected to build on IAPProduct<ConsumableData>, since that class supplies the fields added
// here.
template <class T>
void RegisterOfferProduct(const char* name) {
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

}  // namespace

void RegisterOffersTypes() {
    // Each name repeats its class name letter for letter, including the differing SO and So
    // endings. Documents refer to the text, so renaming a class must not silently change it.
    RegisterOfferProduct<IAPTraditionalOfferProductSO>("IAPTraditionalOfferProductSO");
    RegisterOfferProduct<IAPChooseOneOfferProductSO>("IAPChooseOneOfferProductSO");
    RegisterOfferProduct<IAPPickOneBuyAllOfferProductSo>("IAPPickOneBuyAllOfferProductSo");
    RegisterOfferProduct<IAPGrowingOfferProductSO>("IAPGrowingOfferProductSO");
    RegisterOfferProduct<IAPBuyOneGetTwoOfferProductSO>("IAPBuyOneGetTwoOfferProductSO");
    RegisterOfferProduct<IAPEnchantedPathOfferProductSO>("IAPEnchantedPathOfferProductSO");
}

}  // namespace pev
