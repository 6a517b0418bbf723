/*
 * Creates the connectors of one level scene in that scene's container, so a new set is made for
 * each level scene and goes away with it. Most rows force creation with NonLazy; the last two
 * leave it to whoever requests the type or one of its interfaces.
 */
#include "app/installers/middle_men/middle_men_installer_for_game_scene.h"

#include "ads_analytics/rewarded/play_on_rewarded_event_handler.h"
#include "backend/contact/user_reporting_middle_men.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "gameplay/board/platform_controller_game_looper_manager_middle_man.h"
#include "gameplay/level/interaction_manager_and_collect_goal_middle_man.h"
#include "gameplay/level/match3_level_initializer_middle_man.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "tutorial/views/tutorial_sound_middle_man.h"
#include "ui/haptics/gameplay_haptic_controller.h"

namespace pev {

void MiddleMenInstallerForGameScene::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GameSceneAndSceneLoaderMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<InteractionManagerAndCollectGoalMiddleMan>()
        .AsSingle()
        .NonLazy();
    // Bound by its own type only, unlike its neighbours, so the container does not reach it
    // through any interface, its disposal list included.
    Container.Bind<Match3LevelInitializerMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<GPBoosterDecrementMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<GameplayHapticMediator>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<TutorialSoundMiddleMan>().AsSingle().NonLazy();
    // The user reporting connector for the popup manager is bound project-wide; this one works
    // with the gameplay logger and so belongs to the level scene.
    Container.BindInterfacesAndSelfTo<UserReportingAndGameplayLoggerMiddleMan>()
        .AsSingle()
        .NonLazy();
    // Lazy, yet created at build: the container's disposal list builds every IDisposable.
    Container.BindInterfacesAndSelfTo<PlayOnRewardedEventHandler>().AsSingle();
    // Keep the interfaces in this binding: with no NonLazy, a request through one of them may be
    // what creates the object.
    Container.BindInterfacesAndSelfTo<PlatformControllerGameLooperManagerMiddleMan>().AsSingle();
}

}  // namespace pev
