#include "gameplay/board/register_board_types.h"

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/camera_installer.h"
#include "gameplay/board/game_item_spawner.h"
#include "gameplay/board/game_item_spawner_installer.h"
#include "gameplay/board/gameplay_area_installer.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/input_manager_installer.h"
#include "gameplay/board/spawn_point.h"
#include "gameplay/board/ui_holder_installer.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterBoardTypes() {
    di::RegisterComponent<CameraHolder>(CameraHolder::kTypeName)
        .Field("_uiCamera", &CameraHolder::_uiCamera)
        .Field("_gameplayCamera", &CameraHolder::_gameplayCamera);
    di::RegisterComponent<CameraInstaller>(CameraInstaller::kTypeName)
        .Field("cameraHolder", &CameraInstaller::cameraHolder);
    di::RegisterComponent<GameplayAreaInstaller>(GameplayAreaInstaller::kTypeName)
        .Field("platformGo", &GameplayAreaInstaller::platformGo)
        .Field("leftBorder", &GameplayAreaInstaller::leftBorder)
        .Field("rightBorder", &GameplayAreaInstaller::rightBorder)
        .Field("leftWallTransform", &GameplayAreaInstaller::leftWallTransform)
        .Field("rightWallTransform", &GameplayAreaInstaller::rightWallTransform)
        .Field("upWallTransform", &GameplayAreaInstaller::upWallTransform)
        .Field("downWallTransform", &GameplayAreaInstaller::downWallTransform)
        .Field("gameplayWallTransform", &GameplayAreaInstaller::gameplayWallTransform);
    di::RegisterComponent<UIHolderInstaller>(UIHolderInstaller::kTypeName)
        .Field("levelTimerTransform", &UIHolderInstaller::levelTimerTransform)
        .Field("specialItemCounterTransform", &UIHolderInstaller::specialItemCounterTransform)
        .Field("freezeBottomBoosterTransform", &UIHolderInstaller::freezeBottomBoosterTransform)
        .Field("magnetBottomBoosterTransform", &UIHolderInstaller::magnetBottomBoosterTransform)
        .Field("windowsTransform", &UIHolderInstaller::windowsTransform)
        .Field("bottomBoosterEndTransform", &UIHolderInstaller::bottomBoosterEndTransform)
        .Field("levelTimerIconTransform", &UIHolderInstaller::levelTimerIconTransform);
    di::RegisterComponent<InputManager>(InputManager::kTypeName)
        .Field("layerMask", &InputManager::layerMask)
        .Field("groundLayerMask", &InputManager::groundLayerMask)
        .Field("level1Tutorial", &InputManager::level1Tutorial);
    di::RegisterComponent<InputManagerInstaller>(InputManagerInstaller::kTypeName)
        .Field("inputManager", &InputManagerInstaller::inputManager);
    di::RegisterComponent<SpawnPoint>(SpawnPoint::kTypeName);
    di::RegisterComponent<GameItemSpawner>(GameItemSpawner::kTypeName)
        .Field("spawnPoints", &GameItemSpawner::spawnPoints)
        .Field("levelItemsParent", &GameItemSpawner::levelItemsParent);
    di::RegisterComponent<GameItemSpawnerInstaller>(GameItemSpawnerInstaller::kTypeName)
        .Field("gameItemSpawner", &GameItemSpawnerInstaller::gameItemSpawner);
}

}  // namespace pev
