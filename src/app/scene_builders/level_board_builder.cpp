/*
 * Builds the level's playing field in code: the two cameras, the floor and walls, the grid of
 * spawn points, the bar's root, the screen anchors, and the input and tutorial objects. The scene
 * objects are made first, and the installers on the scene context then receive references to them.
 * Positions depend on each other: the walls' inner faces bound the spawn grid, and the anchors
 * count in the same pixels as the UI camera. The root of the holder bar is returned so that its
 * slots can be added to it.
 */
#include "app/scene_builders/level_board_builder.h"

#include <string>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/camera_installer.h"
#include "gameplay/board/game_item_spawner.h"
#include "gameplay/board/game_item_spawner_installer.h"
#include "gameplay/board/gameplay_area_installer.h"
#include "gameplay/board/gameplay_layers.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/input_manager_installer.h"
#include "gameplay/board/spawn_point.h"
#include "gameplay/board/ui_holder_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/physics/box_collider.h"
#include "tutorial/controllers/game_tutorial_controller.h"
#include "tutorial/installers/tutorial_controller_installer.h"
#include "tutorial/steps/level/level_tutorial_keys.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Makes the floor and the walls. They share the ground layer, which the input manager gets as its
// ground mask and the UI camera leaves out. The size acts as a world size only while the parent is
// unscaled, as the walls' root is.
GameObject* Static(const char* name, Transform* parent, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(GameplayLayers::kGround);
    go->transform()->SetPosition(position);
    // Scaled, not sized, so the walls' fit reads their width from the local scale.
    go->transform()->SetLocalScale(size);
    go->AddComponent<physics::BoxCollider>();
    return go;
}

// Makes an empty rect whose position is given in screen pixels. If the new object had no rect
// transform the result would be null, and the installer's field would hold no anchor.
engine::RectTransform* Anchor(const char* name, Transform* parent, engine::Vector2 at) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    if (rect) rect->SetAnchoredPosition(at);
    return rect;
}

CameraHolder* BuildCameras() {
    GameObject* gameplayGo = GameObject::Create(LevelBoardBuilder::kGameplayCameraName);
    gameplayGo->transform()->SetPosition({0, LevelBoardBuilder::kCameraHeight, 0});
    // Turned 90 degrees about x, the camera looks straight down at the floor. World x then runs
    // across the screen and world z up it, which is why the up wall has the larger z.
    gameplayGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* gameplay = gameplayGo->AddComponent<engine::Camera>();
    gameplay->SetOrthographic(true);
    gameplay->SetOrthographicSize(LevelBoardBuilder::kCameraSize);
    // The range must reach from the camera's height down to the floor's top at y 0, or the board
    // is cut off.
    gameplay->SetFarClipPlane(100.0f);

    // Overlay UI sits at its screen pixels; this camera sees them one pixel to one unit.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    GameObject* uiGo = GameObject::Create(LevelBoardBuilder::kUiCameraName);
    // On a 1080 by 1920 screen the camera sits at (540, 960) with a half height of 960, so it sees
    // y from 0 to 1920 and x from 0 to 1080.
    uiGo->transform()->SetPosition({w / 2.0f, h / 2.0f, -10.0f});
    auto* ui = uiGo->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(h / 2.0f);
    // It clears nothing, since doing so would wipe out the board the gameplay camera has drawn;
    // its depth of 1 puts it later in the drawing order.
    ui->SetClearFlags(engine::Camera::ClearFlags::Nothing);
    ui->SetDepth(1.0f);
    // It draws over the board at one unit per pixel, where the items would be specks at the
    // corner: the board's layers are the gameplay camera's alone.
    ui->SetCullingMask(
        static_cast<int>(~(GameplayLayers::ItemMask() | GameplayLayers::GroundMask())));

    auto* holder = GameObject::Create("CameraHolder")->AddComponent<CameraHolder>();
    holder->_gameplayCamera = Ref<engine::Camera>(gameplay);
    holder->_uiCamera = Ref<engine::Camera>(ui);
    return holder;
}

}  // namespace

// Takes an index from 0 to rows times columns less one, counted row by row. Index 0 is the far
// left point at x -2.5 and z 3, and the last one is the near right point at x 2.5 and z -3.
Vector3 LevelBoardBuilder::SpawnPointPosition(int index) {
    // Well inside the walls' faces (x -4.5 .. 4.5, z -6 .. 5), so no item lands on a wall.
    constexpr float kLeft = -2.5f, kRight = 2.5f, kFar = 3.0f, kNear = -3.0f;
    const int column = index % kSpawnColumns;
    const int row = index / kSpawnColumns;
    // The points are spread evenly with the first and last exactly on the limits. The division is
    // by the count less one, so the grid needs at least two columns, and likewise two rows below.
    const float x = kLeft + (kRight - kLeft) * static_cast<float>(column) / (kSpawnColumns - 1);
    const float z = kFar + (kNear - kFar) * static_cast<float>(row) / (kSpawnRows - 1);
    return {x, kSpawnHeight, z};
}

GameObject* LevelBoardBuilder::Build(GameObject& sceneContext) {
    CameraHolder* cameras = BuildCameras();

    // One unit thick and centred at y -0.5, so the floor's upper face is at y 0, where the walls
    // begin.
    Static(kFloorName, nullptr, {0, -0.5f, 0}, {40, 1, 40});
    GameObject* walls = GameObject::Create(kWallsName);
    // Taller than the spawn height, so a crowded pile never spills over a wall. The up wall
    // sits low enough that, once fitted to a phone, no item rests under the top bar or the
    // counters that hang below it, where no finger can reach it.
    GameObject* left = Static("LeftWall", walls->transform(), {-5, 4, 0}, {1, 8, 30});
    GameObject* right = Static("RightWall", walls->transform(), {5, 4, 0}, {1, 8, 30});
    // Each wall is 1 thick, so its inner face is half a unit from its centre: 5.5 gives z 5 here,
    // and -6.5 gives z -6 for the down wall.
    GameObject* up = Static("UpWall", walls->transform(), {0, 4, 5.5f}, {30, 8, 1});
    GameObject* down = Static("DownWall", walls->transform(), {0, 4, -6.5f}, {30, 8, 1});
    // The borders are bare transforms without colliders, level with the side walls' centres at x
    // -5 and 5 rather than with their inner faces.
    GameObject* leftBorder = GameObject::Create("LeftBorder");
    leftBorder->transform()->SetPosition({-5, 0, 0});
    GameObject* rightBorder = GameObject::Create("RightBorder");
    rightBorder->transform()->SetPosition({5, 0, 0});

    GameObject* levelItems = GameObject::Create(kLevelItemsName);
    GameObject* spawnRoot = GameObject::Create("SpawnPoints");
    auto* spawner = GameObject::Create("GameItemSpawner")->AddComponent<GameItemSpawner>();
    for (int row = 0; row < kSpawnRows; ++row) {
        for (int column = 0; column < kSpawnColumns; ++column) {
            // The reverse of the split into row and column in SpawnPointPosition. Points are added
            // in this order, so the number in a point's name is also its place in the spawner's
            // list.
            const int index = row * kSpawnColumns + column;
            GameObject* go = GameObject::Create(kSpawnPointPrefix + std::to_string(index),
                                                spawnRoot->transform());
            go->transform()->SetPosition(SpawnPointPosition(index));
            spawner->spawnPoints.emplace_back(go->AddComponent<SpawnPoint>());
        }
    }
    spawner->levelItemsParent = Ref<Transform>(levelItems->transform());

    // [G8] builds the bar's slots under this root.
    GameObject* holderBar = GameObject::Create(kHolderBarName);
    // At z -8 the bar lies outside the walled area, past the down wall, whose outer face is at z
    // -7.
    holderBar->transform()->SetPosition({0, 1, -8});

    GameObject* anchors = GameObject::CreateUI(kAnchorsName);
    // The anchors are set as fractions of the screen size read here, once. On a 1080 by 1920
    // screen the level timer's anchor is at (540, 1824).
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    auto* uiHolder = sceneContext.AddComponent<UIHolderInstaller>();
    uiHolder->levelTimerTransform = Ref<engine::RectTransform>(
        Anchor(kLevelTimerAnchorName, anchors->transform(), {w * 0.5f, h * 0.95f}));
    uiHolder->specialItemCounterTransform = Ref<engine::RectTransform>(
        Anchor(kSpecialItemCounterAnchorName, anchors->transform(), {w * 0.8f, h * 0.95f}));
    uiHolder->freezeBottomBoosterTransform = Ref<engine::RectTransform>(
        Anchor("FreezeBottomBoosterAnchor", anchors->transform(), {w * 0.2f, h * 0.05f}));
    uiHolder->magnetBottomBoosterTransform = Ref<engine::RectTransform>(
        Anchor("MagnetBottomBoosterAnchor", anchors->transform(), {w * 0.4f, h * 0.05f}));
    uiHolder->windowsTransform = Ref<engine::RectTransform>(
        Anchor("WindowsAnchor", anchors->transform(), {w * 0.5f, h * 0.5f}));
    uiHolder->bottomBoosterEndTransform = Ref<engine::RectTransform>(
        Anchor("BottomBoosterEndAnchor", anchors->transform(), {w * 0.5f, h * 0.12f}));
    // On the same height as the timer's anchor but a tenth of the screen's width to its left.
    uiHolder->levelTimerIconTransform = Ref<engine::RectTransform>(
        Anchor(kLevelTimerIconAnchorName, anchors->transform(), {w * 0.4f, h * 0.95f}));

    auto* input = GameObject::Create("InputManager")->AddComponent<InputManager>();
    // Items and ground have separate masks, so the input manager can tell a hit on an item from
    // one on the floor or a wall.
    input->layerMask = GameplayLayers::ItemMask();
    input->groundLayerMask = GameplayLayers::GroundMask();
    input->level1Tutorial = Ref<engine::DataAsset>(
        engine::AssetLibrary::Instance().Load<engine::DataAsset>(LevelTutorialKeys::kLevel1));
    auto* tutorials =
        GameObject::Create("TutorialController")->AddComponent<GameTutorialController>();

    // The installers come last because each is filled straight away with objects made above.
    sceneContext.AddComponent<CameraInstaller>()->cameraHolder = Ref<CameraHolder>(cameras);
    auto* area = sceneContext.AddComponent<GameplayAreaInstaller>();
    area->platformGo = Ref<GameObject>(holderBar);
    area->leftBorder = Ref<Transform>(leftBorder->transform());
    area->rightBorder = Ref<Transform>(rightBorder->transform());
    area->leftWallTransform = Ref<Transform>(left->transform());
    area->rightWallTransform = Ref<Transform>(right->transform());
    area->upWallTransform = Ref<Transform>(up->transform());
    area->downWallTransform = Ref<Transform>(down->transform());
    // The area gets the walls' common root as well as the four walls, so it can address them
    // together or one by one.
    area->gameplayWallTransform = Ref<Transform>(walls->transform());
    sceneContext.AddComponent<TutorialControllerInstaller>()->tutorialControllerBase =
        Ref<TutorialControllerBase>(tutorials);
    sceneContext.AddComponent<InputManagerInstaller>()->inputManager = Ref<InputManager>(input);
    sceneContext.AddComponent<GameItemSpawnerInstaller>()->gameItemSpawner =
        Ref<GameItemSpawner>(spawner);
    return holderBar;
}

}  // namespace pev
