#include "gameplay/installers/game_input_manager_installer.h"

#include "platform/di/container.h"

namespace pev {

void GameInputManagerInstaller::InstallBindings(di::Container& Container) {
    // The first-input getter is the board's InputManager, which sees the selections.
    Container.Bind<GameInputManager>().FromInstance(gameInputManager).AsSingle().NonLazy();
}

}  // namespace pev
