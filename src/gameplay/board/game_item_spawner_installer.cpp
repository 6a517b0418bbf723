/*
 * Binds the shared spawn context, then the scene's spawner under its own type and its interfaces.
 * The context comes before the check, so it is bound even when no spawner is set.
 */
#include "gameplay/board/game_item_spawner_installer.h"

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void GameItemSpawnerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ItemSpawnContext>().AsSingle();
    if (!gameItemSpawner) {
        engine::Debug::LogError("GameItemSpawnerInstaller | No spawner is set");
        return;
    }
    Container.BindInterfacesAndSelfTo<GameItemSpawner>()
        .FromInstance(gameItemSpawner)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
