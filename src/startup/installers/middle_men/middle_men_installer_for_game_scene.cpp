/*
 * Binds the object that stands between the game scene and the scene loader, under its own type and
 * its interfaces.
 */
#include "startup/installers/middle_men/middle_men_installer_for_game_scene.h"

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void MiddleMenInstallerForGameScene::InstallBindings(di::Container& Container) {
    // NonLazy matters for a go-between: it must exist even when no other object asks for it.
    Container.BindInterfacesAndSelfTo<GameSceneAndSceneLoaderMiddleMan>().AsSingle().NonLazy();
}

}  // namespace pev
