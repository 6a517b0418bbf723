#pragma once

#include <utility>

#include "offers/config/current_data_provider.h"
#include "offers/kinds/choose_one/choose_one_offer_base.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "codj" up to date with a higher remote version of "ChooseOneData".
class ChooseOneInitializer : public RemoteServiceDataInitializer<ChooseOneOfferBase> {
  public:
    PEV_INJECT(ChooseOneInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The configuration the running ChooseOne offer was started with ("codjx").
class ChooseOneCurrentDataProvider : public CurrentDataProvider<ChooseOneOfferBase> {
  public:
    PEV_INJECT(ChooseOneCurrentDataProvider, PathData pathData) : CurrentDataProvider(pathData) {}
};

class IAPChooseOneOfferProductSO : public IAPOffersProduct {};

}  // namespace pev
