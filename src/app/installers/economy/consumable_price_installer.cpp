#include "app/installers/economy/consumable_price_installer.h"

#include "app/installers/binding_idioms.h"
#include "economy/prices/consumable_price_initializer.h"
#include "platform/di/container.h"
#include "startup/remote_data/offline_remote_config.h"

namespace pev {

void ConsumablePriceInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<ConsumablePriceInitializer>(
        Container, ConsumablePriceInitializer::kPersistentFileName,
        ConsumablePriceInitializer::kRemoteConfigKey,
        ConsumablePriceInitializer::kResourcesFilePath);
}

void OfflineRemoteConfigInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<IRemoteConfig>().To<OfflineRemoteConfig>().AsSingle().IfNotBound();
}

}  // namespace pev
