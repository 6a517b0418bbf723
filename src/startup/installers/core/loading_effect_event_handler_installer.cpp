/*
 * Registers the installer by name during static initialisation and binds one loading effect event
 * handler.
 */
#include "startup/installers/core/loading_effect_event_handler_installer.h"

#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "startup/loading/loading_effect_event_handler.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<LoadingEffectEventHandlerInstaller>(
         "LoadingEffectEventHandlerInstaller"),
     true);

}  // namespace

void LoadingEffectEventHandlerInstaller::InstallBindings(di::Container& Container) {
    // The handler is bound under its own type only, and NonLazy makes it without waiting for a
    // request.
    Container.Bind<LoadingEffectEventHandler>().AsSingle().NonLazy();
}

}  // namespace pev
