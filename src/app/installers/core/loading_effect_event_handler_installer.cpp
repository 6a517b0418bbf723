/*
 * Binds the one loading-effect event handler, so that whoever raises its events and whoever
 * listens share the same instance.
 */
#include "app/installers/core/loading_effect_event_handler_installer.h"

#include "platform/di/container.h"
#include "startup/loading/loading_effect_event_handler.h"

namespace pev {

void LoadingEffectEventHandlerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<LoadingEffectEventHandler>().AsSingle().NonLazy();
}

}  // namespace pev
