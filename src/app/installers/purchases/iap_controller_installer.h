#pragma once

#include "foundation/player_data/consumable_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "purchases/products/iap_product.h"

namespace pev {

// The purchase side of the project context: the engine-services starter under its id, the
// product catalogue and the store controller, each started as it is created and awaited by
// nobody at boot.
class IAPControllerInstaller : public di::ComponentInstaller {
  public:
    // One catalogue serves every platform; each product carries its per-platform ids.
    engine::Ref<IAPProductCatalog<ConsumableData>> productCatalogAndroid;
    engine::Ref<IAPProductCatalog<ConsumableData>> productCatalogIos;
    engine::Ref<IAPProductCatalog<ConsumableData>> productCatalogAmazon;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
