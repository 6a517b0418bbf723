#include "gameplay/installers/game_input_manager_installer.h"

#include "platform/di/container.h"

namespace pev {

void GameInputManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GameInputManager>()
        .FromInstance(gameInputManager)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
