#include "app/installers/ads_analytics/engine_services_initializer_installer.h"

#include "platform/di/container.h"
#include "startup/initialisation/local_engine_services_initializer.h"

namespace pev {

void EngineServicesInitializerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<IInitializeAsync>()
        .WithId(LocalEngineServicesInitializer::kId)
        .To<LocalEngineServicesInitializer>()
        .AsCached()
        .NonLazy()
        .IfNotBound();
}

}  // namespace pev
