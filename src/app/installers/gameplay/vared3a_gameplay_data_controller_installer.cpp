/*
 * Publishes the gameplay data controller set in the installer's field, so the container hands out
 * that object and makes none itself.
 */
#include "app/installers/gameplay/vared3a_gameplay_data_controller_installer.h"

#include "platform/di/container.h"

namespace pev {

void Vared3AGameplayDataControllerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<Vared3AGameplayDataController>()
        .FromInstance(vared3AGameplayDataController)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
