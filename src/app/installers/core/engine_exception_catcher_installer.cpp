/*
 * Binds the exception catcher as one instance created with the container, so it does not wait for
 * a first request.
 */
#include "app/installers/core/engine_exception_catcher_installer.h"

#include "foundation/logging/engine_exception_catcher.h"
#include "platform/di/container.h"

namespace pev {

void EngineExceptionCatcherInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<EngineExceptionCatcher>().AsSingle().NonLazy();
}

}  // namespace pev
