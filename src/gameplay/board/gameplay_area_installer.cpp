/*
 * Binds the classes that fit the play area to the screen, each as a single instance created
 * without waiting for a request. The scene's objects reach them as arguments packed in small
 * structs.
 */
#include "gameplay/board/gameplay_area_installer.h"

#include "gameplay/board/camera_zoom_handler.h"
#include "gameplay/board/gameplay_area_controller.h"
#include "gameplay/board/gameplay_walls_position_handler.h"
#include "gameplay/board/platform_handler.h"
#include "platform/di/container.h"

namespace pev {

void GameplayAreaInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<PlatformHandler>().AsSingle().NonLazy().WithArguments(PlatformRoot{platformGo});
    Container.Bind<CameraZoomHandler>().AsSingle().NonLazy().WithArguments(
        CameraBorders{leftBorder, rightBorder});
    // The values follow the field order of GameplayWalls: left, right, up, down, parent. They all
    // have the same type, so the compiler would not notice two swapped walls.
    Container.Bind<GameplayWallsPositionHandler>().AsSingle().NonLazy().WithArguments(
        GameplayWalls{leftWallTransform, rightWallTransform, upWallTransform, downWallTransform,
                      gameplayWallTransform});
    Container.Bind<GameplayAreaController>().AsSingle().NonLazy();
}

}  // namespace pev
