/*
 * Registers the scene's InputManager with the container as one eagerly created instance; with none
 * set it logs an error and binds nothing.
 */
#include "gameplay/board/input_manager_installer.h"

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void InputManagerInstaller::InstallBindings(di::Container& Container) {
    if (!inputManager) {
        engine::Debug::LogError("InputManagerInstaller | No input manager is set");
        return;
    }
    Container.BindInterfacesAndSelfTo<InputManager>()
        .FromInstance(inputManager)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
