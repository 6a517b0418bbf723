/*
 * Ties the board's enums, settings assets, components and installers to string names, one
 * registration per type. RegisterBoardTypes is the single entry point: it names the enum values,
 * calls RegisterSettings for the four visual settings assets, then registers the components. Each
 * chained Field call pairs a name with a member pointer. Nothing is created or configured here, so
 * behaviour lives in the registered classes.
 */
#include "gameplay/board/register_board_types.h"

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/camera_installer.h"
#include "gameplay/board/daily_event_item.h"
#include "gameplay/board/game_item_spawner.h"
#include "gameplay/board/game_item_spawner_installer.h"
#include "gameplay/board/gameplay_area_installer.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/input_manager_installer.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/item_visual_settings.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/board/spawn_point.h"
#include "gameplay/board/standard_item.h"
#include "gameplay/board/ui_holder_installer.h"
#include "gameplay/installers/holder_bar_installers.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/serialization.h"
#include "platform/physics/physic_material.h"
#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

namespace {

// Registers the settings assets apart from the components that refer to them. The name is plain
// text and the member pointer is a separate argument, so the compiler checks that the member
// exists but not that the two agree. Renaming a member leaves its string as it was.
void RegisterSettings() {
    di::RegisterDataAsset<ItemBaseVisualSettings>(ItemBaseVisualSettings::kTypeName)
        .Field("FingerEnterScaleDuration", &ItemBaseVisualSettings::FingerEnterScaleDuration)
        .Field("FingerEnterScaleOffset", &ItemBaseVisualSettings::FingerEnterScaleOffset)
        .Field("ForceOffset", &ItemBaseVisualSettings::ForceOffset)
        .Field("FingerEnterForceMinVelocity", &ItemBaseVisualSettings::FingerEnterForceMinVelocity)
        .Field("MixRotationSpeed", &ItemBaseVisualSettings::MixRotationSpeed)
        .Field("MixForceMultiplier", &ItemBaseVisualSettings::MixForceMultiplier)
        .Field("ScaleDuration", &ItemBaseVisualSettings::ScaleDuration)
        .Field("ShaderValueOffset", &ItemBaseVisualSettings::ShaderValueOffset)
        .Field("ShaderValueDuration", &ItemBaseVisualSettings::ShaderValueDuration);
    using S = StandardItemVisualSettings;
    // StandardItem reads these values through its Settings method. MoveSpeed is used there as a
    // tween duration, so a larger number gives a slower flight. scaleCurve is applied only when it
    // has keys, and ShiftDuration is the time of one hop, not of a whole row of hops.
    di::RegisterDataAsset<S>(S::kTypeName)
        .Field("MoveSpeed", &S::MoveSpeed)
        .Field("PlatformLookingRotation", &S::PlatformLookingRotation)
        .Field("MoveJumpPower", &S::MoveJumpPower)
        .Field("MoveJumpCount", &S::MoveJumpCount)
        .Field("scaleCurve", &S::scaleCurve)
        .Field("MergePathLeftItemOffset", &S::MergePathLeftItemOffset)
        .Field("MergePathMiddleOffset", &S::MergePathMiddleOffset)
        .Field("MergePathRightOffset", &S::MergePathRightOffset)
        .Field("MergeCenterOffset", &S::MergeCenterOffset)
        .Field("MergeJumpDuration", &S::MergeJumpDuration)
        .Field("MergeScaleEase", &S::MergeScaleEase)
        .Field("MergeScaleDownDuration", &S::MergeScaleDownDuration)
        .Field("MergeScaleEndValue", &S::MergeScaleEndValue)
        .Field("MergeParticlePrefab", &S::MergeParticlePrefab)
        .Field("ShiftDuration", &S::ShiftDuration)
        .Field("ShiftJumpPower", &S::ShiftJumpPower)
        .Field("ShiftJumpCount", &S::ShiftJumpCount);
    using E = EventItemVisualSettings;
    // The names mix capital and small first letters, as in jumpForce beside MoveDuration. They
    // follow the members' spelling exactly, so copy them rather than tidy them.
    di::RegisterDataAsset<E>(E::kTypeName)
        .Field("MoveDuration", &E::MoveDuration)
        .Field("jumpForce", &E::jumpForce)
        .Field("startScaleValue", &E::startScaleValue)
        .Field("startScaleDuration", &E::startScaleDuration)
        .Field("ScaleDownEndValue", &E::ScaleDownEndValue)
        .Field("ScaleDownDuration", &E::ScaleDownDuration)
        .Field("scaleDownCurve", &E::scaleDownCurve);
    using P = PlatformPieceVisualSettings;
    // Two colours each have their own duration here, and the word order differs between them:
    // ChangeColor goes with ColorChangeDuration, LastSpaceChangeColor with
    // LastSpaceColorChangeDuration.
    di::RegisterDataAsset<P>(P::kTypeName)
        .Field("ChangeColor", &P::ChangeColor)
        .Field("ColorChangeDuration", &P::ColorChangeDuration)
        .Field("StepJumpPower", &P::StepJumpPower)
        .Field("JumpCount", &P::JumpCount)
        .Field("JumpDuration", &P::JumpDuration)
        .Field("MergeDoneDuration", &P::MergeDoneDuration)
        .Field("LastSpaceColorChangeDuration", &P::LastSpaceColorChangeDuration)
        .Field("LastSpaceChangeColor", &P::LastSpaceChangeColor);
}

}  // namespace

// Goes from enums to settings to components, with ItemBase ahead of the two types that inherit
// from it. A new board type needs its own entry here, because nothing is discovered automatically.
void RegisterBoardTypes() {
    // The list is written by hand, so a state added to the enum gets a name only when a line is
    // added here too.
    engine::RegisterEnum<PlatformState>({
        {"Empty", PlatformState::Empty},
        {"Rented", PlatformState::Rented},
        {"Full", PlatformState::Full},
        {"Merging", PlatformState::Merging},
    });
    // StandardItem::Merge picks the first leg of its path from this value. The item's own
    // MergePosition is not registered as a field: it starts as Left and changes at run time
    // through SetMergePositionState.
    engine::RegisterEnum<MergePositionState>({
        {"Left", MergePositionState::Left},
        {"Middle", MergePositionState::Middle},
        {"Right", MergePositionState::Right},
    });
    RegisterSettings();
    // StandardItem sends ID with its collected and uncollected signals. It checks Rigidbody and
    // Collider before each use, so an item with either one unset can still fly. The last name is
    // doubled in the member as well as in the string.
    di::RegisterComponent<ItemBase>(ItemBase::kTypeName)
        .Field("ID", &ItemBase::ID)
        .Field("Rigidbody", &ItemBase::Rigidbody)
        .Field("Collider", &ItemBase::Collider)
        .Field("Outline", &ItemBase::Outline)
        .Field("MissionSprite", &ItemBase::MissionSprite)
        .Field("MeshRenderer", &ItemBase::MeshRenderer)
        .Field("itemViewPrefab", &ItemBase::itemViewPrefab)
        .Field("IsInGoal", &ItemBase::IsInGoal)
        .Field("_itemBaseVisualSettingsvisualSettings",
               &ItemBase::_itemBaseVisualSettingsvisualSettings);
    // Inherit brings in the ItemBase fields, so just the additions are listed. platformScale is
    // the scale a flight into the bar ends at, and it stays at one on each axis unless set.
    di::RegisterComponent<StandardItem>(StandardItem::kTypeName)
        .Inherit<ItemBase>()
        .Field("_standardItemVisualSettings", &StandardItem::_standardItemVisualSettings)
        .Field("platformScale", &StandardItem::platformScale);
    // SpawnPoint::SpawnItem overwrites _dailyEventType on each copy it creates, so a value stored
    // on the template does not survive spawning there.
    di::RegisterComponent<DailyEventItem>(DailyEventItem::kTypeName)
        .Inherit<ItemBase>()
        .Field("_eventItemVisualSettings", &DailyEventItem::_eventItemVisualSettings)
        .Field("_dailyEventType", &DailyEventItem::_dailyEventType)
        .Field("_animator", &DailyEventItem::_animator);
    di::RegisterComponent<PlatformPiece>(PlatformPiece::kTypeName)
        .Field("OrderID", &PlatformPiece::OrderID)
        .Field("_meshRenderer", &PlatformPiece::_meshRenderer)
        .Field("_itemStopTransform", &PlatformPiece::_itemStopTransform)
        .Field("_visualSettings", &PlatformPiece::_visualSettings);
    di::RegisterComponent<PlatformController>(PlatformController::kTypeName)
        .Field("_platformPieces", &PlatformController::_platformPieces);
    // This installer and the next two are registered under literal names instead of a kTypeName
    // constant, so the strings must be kept in step by hand.
    di::RegisterComponent<PlatformControllerInstaller>("PlatformControllerInstaller")
        .Field("platformController", &PlatformControllerInstaller::platformController);
    // Registered by name alone, with no fields to fill in.
    di::RegisterComponent<PlatformableControllerInstaller>("PlatformableControllerInstaller");
    di::RegisterComponent<HolderInstaller>("HolderInstaller");

    di::RegisterComponent<CameraHolder>(CameraHolder::kTypeName)
        .Field("_uiCamera", &CameraHolder::_uiCamera)
        .Field("_gameplayCamera", &CameraHolder::_gameplayCamera);
    // A recurring pattern: a component is registered, then an installer whose one field is named
    // after it. The platform controller, input manager and item spawner follow it too.
    di::RegisterComponent<CameraInstaller>(CameraInstaller::kTypeName)
        .Field("cameraHolder", &CameraInstaller::cameraHolder);
    // Many of these names differ in one word, such as leftWallTransform and rightWallTransform.
    // Two entries crossed by mistake could still compile, so check each string against its member.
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
    // The two masks are separate settings with similar names; keep each string beside its own
    // member.
    di::RegisterComponent<InputManager>(InputManager::kTypeName)
        .Field("layerMask", &InputManager::layerMask)
        .Field("groundLayerMask", &InputManager::groundLayerMask)
        .Field("level1Tutorial", &InputManager::level1Tutorial);
    di::RegisterComponent<InputManagerInstaller>(InputManagerInstaller::kTypeName)
        .Field("inputManager", &InputManagerInstaller::inputManager);
    // Has no fields: its queue is filled at run time through AddItem, and its place comes from its
    // transform.
    di::RegisterComponent<SpawnPoint>(SpawnPoint::kTypeName);
    // The order of a spawn point list can matter, because SpawnStrategyLevel1Tutorial chooses
    // points by their index in the list it receives.
    di::RegisterComponent<GameItemSpawner>(GameItemSpawner::kTypeName)
        .Field("spawnPoints", &GameItemSpawner::spawnPoints)
        .Field("levelItemsParent", &GameItemSpawner::levelItemsParent);
    di::RegisterComponent<GameItemSpawnerInstaller>(GameItemSpawnerInstaller::kTypeName)
        .Field("gameItemSpawner", &GameItemSpawnerInstaller::gameItemSpawner);
}

}  // namespace pev
