#pragma once

#include "offers/config/current_data_provider.h"
#include "offers/kinds/traditional/traditional_offer_base.h"
#include "platform/di/injection.h"

namespace pev {

// The configuration the running Traditional offer was started with ("tradjx").
class TraditionalCurrentDataProvider : public CurrentDataProvider<TraditionalOfferBase> {
  public:
    PEV_INJECT(TraditionalCurrentDataProvider, PathData pathData) : CurrentDataProvider(pathData) {}
};

}  // namespace pev
