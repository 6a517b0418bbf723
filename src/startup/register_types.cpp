/*
 * Registers the start-up components, one plain struct and one data asset under string names, and
 * ties each listed field name to a C++ member. The names are literals or class constants, separate
 * from the C++ identifiers, so renaming a member leaves its registered name unchanged. Injected
 * members are not listed here, as they are declared in their own classes.
 */
#include "startup/register_types.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "startup/boot/first_loading_scene_from_menu_controller.h"
#include "startup/boot/first_session_initialization_checker.h"
#include "startup/boot/initialization_checker.h"
#include "startup/bundles/bundle_cache_cleaner.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/loading/loading_curtain_pose.h"
#include "startup/loading/loading_house_background.h"
#include "startup/loading/loading_level_so.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/loading/loading_to_game_manager.h"
#include "startup/loading/splash_loading_fade.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

// Every member pointer is formed in this free function, so a listed field must be accessible from
// here.
void RegisterStartupTypes() {
    di::RegisterComponent<BundleCacheClearMono>(BundleCacheClearMono::kTypeName);
    di::RegisterComponent<FirstLoadingSceneFromMenuController>(
        "FirstLoadingSceneFromMenuController")
        .Field("_firstSessionNextScene",
               &FirstLoadingSceneFromMenuController::_firstSessionNextScene)
        .Field("_defaultNextScene", &FirstLoadingSceneFromMenuController::_defaultNextScene);
    // This checker and the next register the same two field names, each bound to its own class's
    // members.
    di::RegisterComponent<FirstSessionInitializationChecker>("FirstSessionInitializationChecker")
        .Field("minDelay", &FirstSessionInitializationChecker::minDelay)
        .Field("_loadScene", &FirstSessionInitializationChecker::_loadScene);
    di::RegisterComponent<InitializationChecker>("InitializationChecker")
        .Field("minDelay", &InitializationChecker::minDelay)
        .Field("_loadScene", &InitializationChecker::_loadScene);
    di::RegisterComponent<PevProjectContext>("PevProjectContext");
    di::RegisterComponent<PevSceneContext>("PevSceneContext");
    di::RegisterComponent<LoadingHouseBackground>("LoadingHouseBackground")
        .Field("backgroundImages", &LoadingHouseBackground::backgroundImages)
        .Field("currentBackGroundImage", &LoadingHouseBackground::currentBackGroundImage)
        .Field("currentBackgroundSpriteRenderer",
               &LoadingHouseBackground::currentBackgroundSpriteRenderer)
        .Field("maxRoomCount", &LoadingHouseBackground::maxRoomCount);
    // These records are what LoadingLevelSO hands to LoadingToGameManager, which instantiates a
    // copy of the LoadingScreen member.
    engine::RegisterStruct<LoadingScreenData>()
        .Field("ScreenName", &LoadingScreenData::ScreenName)
        .Field("LoadingScreen", &LoadingScreenData::LoadingScreen);
    di::RegisterDataAsset<LoadingLevelSO>("LoadingLevelSO")
        .Field("MinIndex", &LoadingLevelSO::MinIndex)
        .Field("loadingData", &LoadingLevelSO::loadingData);
    // The trigger hashes are computed from constants at construction, so they need no entry.
    di::RegisterComponent<LoadingScreenController>("LoadingScreenController")
        .Field("parentAnimationObject", &LoadingScreenController::parentAnimationObject)
        .Field("animator", &LoadingScreenController::animator)
        .Field("openAnimationClip", &LoadingScreenController::openAnimationClip)
        .Field("closeAnimationClip", &LoadingScreenController::closeAnimationClip);
    di::RegisterComponent<LoadingCurtainPose>("LoadingCurtainPose")
        .Field("animator", &LoadingCurtainPose::animator)
        .Field("curtain", &LoadingCurtainPose::curtain);
    // The model and event handler arrive through Construct, so only the editor fields appear. A
    // picture is parented to the component's own transform, whatever instantiatePos holds.
    di::RegisterComponent<LoadingToGameManager>("LoadingToGameManager")
        .Field("loadingData", &LoadingToGameManager::loadingData)
        .Field("instantiatePos", &LoadingToGameManager::instantiatePos);
    // firstTimeInit is static state of the process, not of one overlay, and so is not a field
    // here.
    di::RegisterComponent<SplashLoadingFade>("SplashLoadingFade")
        .Field("loadingScreen", &SplashLoadingFade::loadingScreen);
}

}  // namespace pev
