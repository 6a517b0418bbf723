/*
 * Hands the price initializer to the shared remote-data helper in one call, together with its
 * persistent file name, remote configuration key and resource path.
 */
#include "app/installers/economy/consumable_price_installer.h"

#include "app/installers/binding_idioms.h"
#include "economy/prices/consumable_price_initializer.h"
#include "platform/di/container.h"

namespace pev {

void ConsumablePriceInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<ConsumablePriceInitializer>(
        Container, ConsumablePriceInitializer::kPersistentFileName,
        ConsumablePriceInitializer::kRemoteConfigKey,
        ConsumablePriceInitializer::kResourcesFilePath);
}

}  // namespace pev
