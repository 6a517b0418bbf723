#pragma once

#include <utility>

#include "offers/config/current_data_provider.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_offer_base.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "pobadj" up to date with a higher remote version of "PickOneBuyAllData".
class PickOneBuyAllInitializer : public RemoteServiceDataInitializer<PickOneBuyAllOfferBase> {
  public:
    PEV_INJECT(PickOneBuyAllInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The configuration the running PickOneBuyAll offer was started with ("pobadjx").
class PickOneBuyAllCurrentDataProvider : public CurrentDataProvider<PickOneBuyAllOfferBase> {
  public:
    PEV_INJECT(PickOneBuyAllCurrentDataProvider, PathData pathData)
        : CurrentDataProvider(pathData) {}
};

class IAPPickOneBuyAllOfferProductSo : public IAPOffersProduct {};

}  // namespace pev
