#pragma once

#include <utility>

#include "offers/banners/banners_records.h"
#include "offers/config/current_data_provider.h"
#include "offers/config/offer_config_paths.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Where the banners' configuration comes from; the frozen copy is "bandjx".
inline constexpr OfferConfigPath kBannersConfigPath{"BannersData", "bandj", "Offers/BannersData"};

// The banner configuration in force for this run of the app.
class BannersCurrentDataProvider : public CurrentDataProvider<BannersBase> {
  public:
    PEV_INJECT(BannersCurrentDataProvider, PathData pathData) : CurrentDataProvider(pathData) {}
};

// Keeps the cache "bandj" up to date with a higher remote version of "BannersData".
class BannersInitializer : public RemoteServiceDataInitializer<BannersBase> {
  public:
    PEV_INJECT(BannersInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
