/*
 * Adds one CoroutineRunner component to the installer's own object while the container is built
 * and shares it as a single.
 */
#include "app/installers/core/coroutine_runner_installer.h"

#include "foundation/routines/coroutine_runner.h"
#include "platform/di/container.h"

namespace pev {

void CoroutineRunnerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<CoroutineRunner>().FromNewComponentOn(gameObject()).AsSingle().NonLazy();
}

}  // namespace pev
