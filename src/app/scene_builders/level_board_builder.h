#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"

namespace pev {

// The level's board: the gameplay camera looking straight down on the pile and the UI camera,
// the floor and the four walls, the spawn points and the items' parent, the holder bar's root,
// the UI anchors that board effects fly to, the input manager, the spawner and the tutorial
// controller, with their installers on the scene context's object.
struct LevelBoardBuilder {
    static constexpr const char* kGameplayCameraName = "GameplayCamera";
    static constexpr const char* kUiCameraName = "UICamera";
    static constexpr const char* kFloorName = "Floor";
    static constexpr const char* kWallsName = "GameplayWalls";
    static constexpr const char* kSpawnPointPrefix = "SpawnPoint_";
    static constexpr const char* kLevelItemsName = "LevelItems";
    static constexpr const char* kHolderBarName = "HolderBar";
    static constexpr const char* kAnchorsName = "BoardUIAnchors";
    // The anchors the top bar's objects take over when it lands.
    static constexpr const char* kLevelTimerAnchorName = "LevelTimerAnchor";
    static constexpr const char* kSpecialItemCounterAnchorName = "SpecialItemCounterAnchor";
    static constexpr const char* kLevelTimerIconAnchorName = "LevelTimerIconAnchor";

    static constexpr float kCameraHeight = 30.0f;
    static constexpr float kCameraSize = 10.0f;
    // The spawn points: a grid over the middle of the play area, above the settled pile and
    // the walls. Each point creates its items one after another at its own position.
    static constexpr int kSpawnColumns = 3;
    static constexpr int kSpawnRows = 3;
    static constexpr float kSpawnHeight = 6.0f;

    // The world position of spawn point `index`: row after row from the far wall, each row
    // from left to right.
    static engine::Vector3 SpawnPointPosition(int index);

    // Returns the holder bar's root, which the bar's slots go under.
    static engine::GameObject* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
