/*
 * Clones the loading overlay's template and serves the controller on that clone as the single
 * LoadingScreenController.
 */
#include "app/installers/core/loading_screen_installer.h"

#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void LoadingScreenInstaller::InstallBindings(di::Container& Container) {
    // The factory holds its own copy of the template reference, so it does not reach back into
    // this installer when it runs.
    Container.Bind<LoadingScreenController>()
        .FromMethod([prefab = loadingScreenPrefab](di::InjectionContext& context) {
            return di::ContainerExtensions::InstantiatePrefab<LoadingScreenController>(
                context.Container(), prefab);
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
