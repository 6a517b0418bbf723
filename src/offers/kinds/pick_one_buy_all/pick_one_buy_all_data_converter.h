/*
 * Fits the shared tiered package converter to this offer's configuration, building the index at
 * construction.
 */
#pragma once

#include <memory>
#include <utility>

#include "offers/core/tiered_package_list.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data.h"

namespace pev {

class PickOneBuyAllDataConverter final
    : public TieredPackageListConverter<PickOneBuyAllCurrentDataProvider> {
  public:
    PickOneBuyAllDataConverter(
        std::shared_ptr<PickOneBuyAllCurrentDataProvider> currentDataProvider,
        const engine::ObjectTemplate* mapButtonTemplate)
        : TieredPackageListConverter(std::move(currentDataProvider), mapButtonTemplate) {
        // Runs after the base is constructed, when a virtual call to Name() already resolves to
        // this class.
        BuildIndex();
    }

  protected:
    const char* Name() const override { return "PickOneBuyAllDataConverter"; }
};

}  // namespace pev
