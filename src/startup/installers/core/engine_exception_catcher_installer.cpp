/*
 * Registers the installer by name during static initialisation and binds one exception catcher for
 * the container.
 */
#include "startup/installers/core/engine_exception_catcher_installer.h"

#include "foundation/logging/engine_exception_catcher.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<EngineExceptionCatcherInstaller>("EngineExceptionCatcherInstaller"),
     true);

}  // namespace

void EngineExceptionCatcherInstaller::InstallBindings(di::Container& Container) {
    // Without NonLazy the catcher would exist only once something resolved it, and until then it
    // could catch nothing.
    Container.Bind<EngineExceptionCatcher>().AsSingle().NonLazy();
}

}  // namespace pev
