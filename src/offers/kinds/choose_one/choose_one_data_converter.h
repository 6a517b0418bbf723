/*
 * Supplies the shared tiered-list converter with the ChooseOne configuration and a name for its
 * log lines.
 */
#pragma once

#include <memory>
#include <utility>

#include "offers/core/tiered_package_list.h"
#include "offers/kinds/choose_one/choose_one_data.h"

namespace pev {

class ChooseOneDataConverter final
    : public TieredPackageListConverter<ChooseOneCurrentDataProvider> {
  public:
    ChooseOneDataConverter(std::shared_ptr<ChooseOneCurrentDataProvider> currentDataProvider,
                           const engine::ObjectTemplate* mapButtonTemplate)
        : TieredPackageListConverter(std::move(currentDataProvider), mapButtonTemplate) {
        // Must run here, not in a base constructor: logging a repeated tier calls Name(), which is
        // pure virtual until this class.
        BuildIndex();
    }

  protected:
    const char* Name() const override { return "ChooseOneDataConverter"; }
};

}  // namespace pev
