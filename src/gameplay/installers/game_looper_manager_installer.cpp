/*
 * Gives the container an existing scene object, so lookups by class and by interface reach the
 * same looper.
 */
#include "gameplay/installers/game_looper_manager_installer.h"

#include "platform/di/container.h"

namespace pev {

void GameLooperManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GameLooperManager>()
        .FromInstance(gameLooperManager)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
