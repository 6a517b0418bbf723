#include "economy/prices/register_price_types.h"

#include "platform/di/injectable_registry.h"
#include "startup/installers/economy/consumable_price_installer.h"

namespace pev {

void RegisterPriceTypes() {
    di::RegisterComponent<ConsumablePriceInstaller>("ConsumablePriceInstaller");
    di::RegisterComponent<OfflineRemoteConfigInstaller>("OfflineRemoteConfigInstaller");
}

}  // namespace pev
