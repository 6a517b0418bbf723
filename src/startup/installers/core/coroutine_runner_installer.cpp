/*
 * Registers the installer by name during static initialisation and binds a single coroutine runner
 * as an engine component.
 */
#include "startup/installers/core/coroutine_runner_installer.h"

#include "foundation/routines/coroutine_runner.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<CoroutineRunnerInstaller>("CoroutineRunnerInstaller"), true);

}  // namespace

void CoroutineRunnerInstaller::InstallBindings(di::Container& Container) {
    // The runner is added to the installer's own game object, so it lives no longer than that
    // object.
    Container.Bind<CoroutineRunner>().FromNewComponentOn(gameObject()).AsSingle().NonLazy();
}

}  // namespace pev
