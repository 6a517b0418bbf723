/*
 * Connects the growing offer's configuration to its users: one class refreshes the cached
 * configuration, another supplies the copy a running offer was started with, and the converter
 * builds its package index over that copy when it is constructed.
 */
#pragma once

#include <memory>
#include <utility>

#include "offers/config/current_data_provider.h"
#include "offers/core/tiered_package_list.h"
#include "offers/kinds/growing/growing_offer_base.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "grwdj" up to date with a higher remote version of "GrowingOffersData".
class GrowingInitializer : public RemoteServiceDataInitializer<GrowingOfferBase> {
  public:
    PEV_INJECT(GrowingInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The configuration the running growing offer was started with ("grwdjx").
class GrowingCurrentDataProvider : public CurrentDataProvider<GrowingOfferBase> {
  public:
    PEV_INJECT(GrowingCurrentDataProvider, PathData pathData) : CurrentDataProvider(pathData) {}
};

// Adds no members; it only gives this offer's products a type of their own.
class IAPGrowingOfferProductSO : public IAPOffersProduct {};

class GrowingDataConverter final : public TieredPackageListConverter<GrowingCurrentDataProvider> {
  public:
    GrowingDataConverter(std::shared_ptr<GrowingCurrentDataProvider> currentDataProvider,
                         const engine::ObjectTemplate* mapButtonTemplate)
        : TieredPackageListConverter(std::move(currentDataProvider), mapButtonTemplate) {
        // Called in this body and not left to the base constructor, during which virtual calls
        // such as Name() would not yet reach this class.
        BuildIndex();
    }

  protected:
    const char* Name() const override { return "GrowingDataConverter"; }
};

}  // namespace pev
