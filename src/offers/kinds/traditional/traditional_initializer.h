#pragma once

#include <utility>

#include "offers/kinds/traditional/traditional_offer_base.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "tradj" up to date with a higher remote version of "TraditionalData".
class TraditionalInitializer : public RemoteServiceDataInitializer<TraditionalOfferBase> {
  public:
    PEV_INJECT(TraditionalInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
