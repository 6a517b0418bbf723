/*
 * Hands the container a ready state manager instead of having it construct one; class and
 * interface lookups share it.
 */
#include "gameplay/installers/game_state_manager_installer.h"

#include "platform/di/container.h"

namespace pev {

void GameStateManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GameStateManager>()
        .FromInstance(gameStateManager)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
