#include "app/installers/core/scene_loader_installer.h"

#include <memory>

#include "platform/di/container.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void SceneLoaderInstaller::InstallBindings(di::Container& Container) {
    // The loader takes its time-out as a plain constructor argument, so a factory builds it.
    Container.Bind<SceneLoader>()
        .FromMethod([](di::InjectionContext&) { return std::make_shared<SceneLoader>(Timeout()); })
        .AsSingle();
}

}  // namespace pev
