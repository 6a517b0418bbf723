/*
 * Publishes the level initializer set in the installer's field, so those who ask for it get the
 * scene's own object.
 */
#include "app/installers/gameplay/vared3a_level_initializer_installer.h"

#include "platform/di/container.h"

namespace pev {

void Vared3ALevelInitializerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<Vared3ALevelInitializer>()
        .FromInstance(vared3ALevelInitializer)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
