/*
 * Registers the engine analytics handler as a single that is created with the container, before
 * anything asks for it.
 */
#include "app/installers/ads_analytics/engine_analytics_installer.h"

#include "ads_analytics/handlers/engine_analytics_event_handler.h"
#include "platform/di/container.h"

namespace pev {

void EngineAnalyticsInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<EngineAnalyticsEventHandler>().AsSingle().NonLazy();
}

}  // namespace pev
