#include "startup/register_types.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "startup/boot/first_loading_scene_from_menu_controller.h"
#include "startup/boot/first_session_initialization_checker.h"
#include "startup/boot/initialization_checker.h"
#include "startup/installers/ads_analytics/ads_controller_installer.h"
#include "startup/installers/ads_analytics/analytics_data_model_installer.h"
#include "startup/installers/ads_analytics/analytics_event_installer.h"
#include "startup/installers/ads_analytics/engine_services_initializer_installer.h"
#include "startup/installers/ads_analytics/game_scene_level_design_event_sender_installer.h"
#include "startup/installers/ads_analytics/rewarded_ads_installer.h"
#include "startup/installers/boosters/crown_manager_installer.h"
#include "startup/installers/core/app_pause_listener_installer.h"
#include "startup/installers/core/bundle_system_installer.h"
#include "startup/installers/core/commit_hash_loader_installer.h"
#include "startup/installers/core/coroutine_runner_installer.h"
#include "startup/installers/core/custom_url_evaluator_installer.h"
#include "startup/installers/core/data_carriers_installer.h"
#include "startup/installers/core/day_change_listener_utc_installer.h"
#include "startup/installers/core/engine_exception_catcher_installer.h"
#include "startup/installers/core/game_time_spent_installer.h"
#include "startup/installers/core/level_loader_installer.h"
#include "startup/installers/core/loading_effect_event_handler_installer.h"
#include "startup/installers/core/loading_screen_installer.h"
#include "startup/installers/core/loading_to_game_manager_installer.h"
#include "startup/installers/core/network_systems_installer.h"
#include "startup/installers/core/on_current_level_change_load_scriptable_level_installer.h"
#include "startup/installers/core/scene_loader_installer.h"
#include "startup/installers/gameplay/can_spawn_power_ups_installer.h"
#include "startup/installers/gameplay/game_win_rewards_installer.h"
#include "startup/installers/gameplay/level_data_provider_game_installer.h"
#include "startup/installers/gameplay/level_data_provider_map_installer.h"
#include "startup/installers/gameplay/vared3a_gameplay_data_controller_installer.h"
#include "startup/installers/gameplay/vared3a_level_initializer_installer.h"
#include "startup/installers/live_events/daily_event_gameplay_installer.h"
#include "startup/installers/live_events/daily_event_manager_installer.h"
#include "startup/installers/middle_men/middle_men_installer.h"
#include "startup/installers/middle_men/middle_men_installer_for_game_scene.h"
#include "startup/installers/pev_project_context.h"
#include "startup/installers/pev_scene_context.h"
#include "startup/installers/tutorial/tutorial_data_model_installer.h"
#include "startup/installers/ui/popup_manager_installer.h"
#include "startup/loading/loading_curtain_pose.h"
#include "startup/loading/loading_house_background.h"
#include "startup/loading/loading_level_so.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/loading/loading_to_game_manager.h"
#include "startup/loading/splash_loading_fade.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void RegisterStartupTypes() {
    di::RegisterComponent<FirstLoadingSceneFromMenuController>(
        "FirstLoadingSceneFromMenuController")
        .Field("_firstSessionNextScene",
               &FirstLoadingSceneFromMenuController::_firstSessionNextScene)
        .Field("_defaultNextScene", &FirstLoadingSceneFromMenuController::_defaultNextScene);
    di::RegisterComponent<FirstSessionInitializationChecker>("FirstSessionInitializationChecker")
        .Field("minDelay", &FirstSessionInitializationChecker::minDelay)
        .Field("_loadScene", &FirstSessionInitializationChecker::_loadScene);
    di::RegisterComponent<InitializationChecker>("InitializationChecker")
        .Field("minDelay", &InitializationChecker::minDelay)
        .Field("_loadScene", &InitializationChecker::_loadScene);
    di::RegisterComponent<AnalyticsDataModelInstaller>("AnalyticsDataModelInstaller");
    di::RegisterComponent<EngineServicesInitializerInstaller>("EngineServicesInitializerInstaller");
    di::RegisterComponent<TutorialDataModelInstaller>("TutorialDataModelInstaller");
    di::RegisterComponent<CrownManagerInstaller>("CrownManagerInstaller")
        .Field("preGamePlayObjects", &CrownManagerInstaller::preGamePlayObjects);
    di::RegisterComponent<AnalyticsEventInstaller>("AnalyticsEventInstaller");
    di::RegisterComponent<GameSceneLevelDesignEventSenderInstaller>(
        "GameSceneLevelDesignEventSenderInstaller");
    di::RegisterComponent<AdsControllerInstaller>("AdsControllerInstaller");
    di::RegisterComponent<RewardedAdsInstaller>("RewardedAdsInstaller");
    di::RegisterComponent<AppPauseListenerInstaller>("AppPauseListenerInstaller");
    di::RegisterComponent<BundleSystemInstaller>("BundleSystemInstaller");
    di::RegisterComponent<CommitHashLoaderInstaller>("CommitHashLoaderInstaller");
    di::RegisterComponent<CoroutineRunnerInstaller>("CoroutineRunnerInstaller");
    di::RegisterComponent<CustomUrlEvaluatorInstaller>("CustomUrlEvaluatorInstaller");
    di::RegisterComponent<DataCarriersInstaller>("DataCarriersInstaller");
    di::RegisterComponent<DayChangeListenerUtcInstaller>("DayChangeListenerUtcInstaller");
    di::RegisterComponent<EngineExceptionCatcherInstaller>("EngineExceptionCatcherInstaller");
    di::RegisterComponent<GameTimeSpentInstaller>("GameTimeSpentInstaller");
    di::RegisterComponent<LevelLoaderInstaller>("LevelLoaderInstaller");
    di::RegisterComponent<LoadingEffectEventHandlerInstaller>("LoadingEffectEventHandlerInstaller");
    di::RegisterComponent<LoadingScreenInstaller>("LoadingScreenInstaller");
    di::RegisterComponent<LoadingToGameManagerInstaller>("LoadingToGameManagerInstaller");
    di::RegisterComponent<NetworkSystemsInstaller>("NetworkSystemsInstaller");
    di::RegisterComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>(
        "OnCurrentLevelChangeLoadScriptableLevelInstaller");
    di::RegisterComponent<SceneLoaderInstaller>("SceneLoaderInstaller");
    di::RegisterComponent<MiddleMenInstaller>("MiddleMenInstaller");
    di::RegisterComponent<MiddleMenInstallerForGameScene>("MiddleMenInstallerForGameScene");
    di::RegisterComponent<CanSpawnPowerUpsInstaller>("CanSpawnPowerUpsInstaller");
    di::RegisterComponent<GameWinRewardsInstaller>("GameWinRewardsInstaller");
    di::RegisterComponent<LevelDataProviderGameInstaller>("LevelDataProviderGameInstaller");
    di::RegisterComponent<LevelDataProviderMapInstaller>("LevelDataProviderMapInstaller");
    di::RegisterComponent<Vared3AGameplayDataControllerInstaller>(
        "Vared3AGameplayDataControllerInstaller")
        .Field("vared3AGameplayDataController",
               &Vared3AGameplayDataControllerInstaller::vared3AGameplayDataController);
    di::RegisterComponent<Vared3ALevelInitializerInstaller>("Vared3ALevelInitializerInstaller")
        .Field("vared3ALevelInitializer",
               &Vared3ALevelInitializerInstaller::vared3ALevelInitializer);
    di::RegisterComponent<DailyEventGameplayInstaller>("DailyEventGameplayInstaller");
    di::RegisterComponent<DailyEventManagerInstaller>("DailyEventManagerInstaller");
    di::RegisterComponent<PopupManagerInstaller>("PopupManagerInstaller")
        .Field("_popupParent", &PopupManagerInstaller::_popupParent)
        .Field("_background", &PopupManagerInstaller::_background);
    di::RegisterComponent<PevProjectContext>("PevProjectContext");
    di::RegisterComponent<PevSceneContext>("PevSceneContext");
    di::RegisterComponent<LoadingHouseBackground>("LoadingHouseBackground")
        .Field("backgroundImages", &LoadingHouseBackground::backgroundImages)
        .Field("currentBackGroundImage", &LoadingHouseBackground::currentBackGroundImage)
        .Field("currentBackgroundSpriteRenderer",
               &LoadingHouseBackground::currentBackgroundSpriteRenderer)
        .Field("maxRoomCount", &LoadingHouseBackground::maxRoomCount);
    engine::RegisterStruct<LoadingScreenData>()
        .Field("ScreenName", &LoadingScreenData::ScreenName)
        .Field("LoadingScreen", &LoadingScreenData::LoadingScreen);
    di::RegisterDataAsset<LoadingLevelSO>("LoadingLevelSO")
        .Field("MinIndex", &LoadingLevelSO::MinIndex)
        .Field("loadingData", &LoadingLevelSO::loadingData);
    di::RegisterComponent<LoadingScreenController>("LoadingScreenController")
        .Field("parentAnimationObject", &LoadingScreenController::parentAnimationObject)
        .Field("animator", &LoadingScreenController::animator)
        .Field("openAnimationClip", &LoadingScreenController::openAnimationClip)
        .Field("closeAnimationClip", &LoadingScreenController::closeAnimationClip);
    di::RegisterComponent<LoadingCurtainPose>("LoadingCurtainPose")
        .Field("animator", &LoadingCurtainPose::animator)
        .Field("curtain", &LoadingCurtainPose::curtain);
    di::RegisterComponent<LoadingToGameManager>("LoadingToGameManager")
        .Field("loadingData", &LoadingToGameManager::loadingData)
        .Field("instantiatePos", &LoadingToGameManager::instantiatePos);
    di::RegisterComponent<SplashLoadingFade>("SplashLoadingFade")
        .Field("loadingScreen", &SplashLoadingFade::loadingScreen);
}

}  // namespace pev
