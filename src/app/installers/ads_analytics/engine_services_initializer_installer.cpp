/*
 * Binds the engine-services starter as an IInitializeAsync under its own id, through a factory
 * that creates it and starts it in one go.
 */
#include "app/installers/ads_analytics/engine_services_initializer_installer.h"

#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"

namespace pev {

void EngineServicesInitializerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<IInitializeAsync>()
        .WithId(EngineServicesInitializer::kId)
        .FromMethod([](di::InjectionContext& context) {
            auto initializer = context.Container().Instantiate<EngineServicesInitializer>();
            // Started before it is handed out, so whoever resolves it gets a service whose start
            // is already under way.
            BindingIdioms::StartAndForget(*initializer);
            return initializer;
        })
        .AsCached()
        .NonLazy()
        .IfNotBound();
}

}  // namespace pev
