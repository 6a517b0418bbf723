/*
 * Checks the core bindings at two depths. The plain tests give one installer a container of its
 * own and compare what it resolves. The fixture tests run the game's composition, step the world's
 * frames and look at the project container, the scenes and the log. A fixture test has to call
 * Boot before it uses Project(), and one that needs the map then runs the world until that scene
 * is active, since the boot switches to it after a wait.
 */
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/session/nakama_system.h"

#include "app/installers/boot_road_fixture.h"
#include "app/installers/core/data_carriers_installer.h"
#include "app/installers/core/network_systems_installer.h"
#include "app/installers/core/scene_loader_installer.h"
#include "app/installers/maintenance/maintenance_adapters.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "app/scene_builders/session_log_start.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/content/sprite_atlas_loader.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/logging/session_logger.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/day_change_listener_utc.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui/event_system.h"
#include "qa/installers/qa_logger_installer.h"
#include "qa/test_panel/test_popup_manager.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/levels/level_content_key.h"
#include "startup/levels/level_loader.h"
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/loading/loading_to_game_manager.h"
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

using LevelCarrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;
using RewardsCarrier = DataCarrier<std::shared_ptr<ConsumableData>>;
using CountCarrier = DataCarrier<std::int32_t>;
using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;
using test::BootRoadTest;

TEST(CoreInstallers, TheSceneLoaderIsOneObjectWithAFiveSecondTimeOut) {
    auto container = di::Container::Create();
    SceneLoaderInstaller().InstallBindings(*container);
    container->Build();

    auto loader = container->Resolve<SceneLoader>();
    EXPECT_EQ(loader->Timeout(), TimeSpan::FromSeconds(5));
    // A second Resolve has to give the same pointer; a binding that made a loader for each request
    // would fail here.
    EXPECT_EQ(container->Resolve<SceneLoader>(), loader);
}

// Several carriers share one C++ type, so the id alone keeps them apart. The test collects the
// address of each carrier and compares them all with each other.
TEST(CoreInstallers, EachDataCarrierIdIsACarrierOfItsOwn) {
    auto container = di::Container::Create();
    DataCarriersInstaller().InstallBindings(*container);
    container->Build();

    const std::vector<std::string> counts = {DataCarrierIds::ConceptPreviewIndexId,
                                             DataCarrierIds::GameWinBattlePassRewardId,
                                             DataCarrierIds::GameWinPiggyBankRewardId};
    const std::vector<std::string> rewards = {DataCarrierIds::GameWinRewardsId,
                                              DataCarrierIds::CurrentInAppRewardsId,
                                              DataCarrierIds::LevelReachRewardsId};
    // The carriers are of four different types, so their addresses are kept without a type to be
    // comparable. These pointers own nothing: the container has to keep the carriers alive, or an
    // address could be used again.
    std::vector<const void*> seen;
    for (const auto& id : counts) {
        auto carrier = container->ResolveId<CountCarrier>(id);
        EXPECT_EQ(container->ResolveId<CountCarrier>(id), carrier) << id;
        seen.push_back(carrier.get());
    }
    for (const auto& id : rewards) {
        auto carrier = container->ResolveId<RewardsCarrier>(id);
        EXPECT_EQ(container->ResolveId<RewardsCarrier>(id), carrier) << id;
        seen.push_back(carrier.get());
    }
    seen.push_back(container->ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId).get());
    // The level-end record's carrier: one for the application, empty until a level starts.
    auto levelEnd = container->ResolveId<LevelEndCarrier>(DataCarrierIds::LevelEndDataId);
    EXPECT_EQ(container->ResolveId<LevelEndCarrier>(DataCarrierIds::LevelEndDataId), levelEnd);
    EXPECT_EQ(levelEnd->Data, nullptr);
    seen.push_back(levelEnd.get());
    // Three counts, three rewards, the level and the level-end record make 8 carriers, so 28 pairs
    // are compared, each once.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]);
    }

    // A hand-over written under one id is not seen under another.
    container->ResolveId<CountCarrier>(DataCarrierIds::GameWinBattlePassRewardId)->SetData(40);
    EXPECT_EQ(container->ResolveId<CountCarrier>(DataCarrierIds::GameWinPiggyBankRewardId)->Data,
              0);
    // Carriers are found by id only.
    EXPECT_EQ(container->TryResolve<CountCarrier>(), nullptr);
}

// The items' colours a tutorial step dimmed: one carrier, empty at first, whose entries of
// items destroyed since read as gone.
TEST(CoreInstallers, TheItemColoursCarrierForgetsDestroyedItems) {
    // The items below need a running engine, and its frame is what carries out the destruction.
    // Being declared first, the world also outlives the container and its carrier.
    test::EngineWorld world;
    auto container = di::Container::Create();
    DataCarriersInstaller().InstallBindings(*container);
    container->Build();
    using ColorsCarrier = DataCarrier<ItemDefaultColors>;
    auto carrier = container->ResolveId<ColorsCarrier>(DataCarrierIds::ItemDefaultColorsId);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(container->ResolveId<ColorsCarrier>(DataCarrierIds::ItemDefaultColorsId), carrier);
    EXPECT_EQ(carrier->Data.Count(), 0u);

    auto* kept = engine::GameObject::Create("Kept")->AddComponent<ItemBase>();
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<ItemBase>();
    carrier->Data.Set(kept, {engine::Color(1, 0, 0, 1)});
    carrier->Data.Set(gone, {engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)});
    // Setting an item again replaces its colours and adds no entry: three calls for two items
    // leave a count of 2.
    carrier->Data.Set(kept, {engine::Color(1, 1, 1, 1)});
    EXPECT_EQ(carrier->Data.Count(), 2u);
    // Nothing tells the carrier about the destruction, yet after one frame the count falls from 2
    // to 1.
    engine::Object::Destroy(gone->gameObject());
    world.RunFrame();
    EXPECT_EQ(carrier->Data.Count(), 1u);
    ASSERT_NE(carrier->Data.TryGet(kept), nullptr);
    EXPECT_EQ(*carrier->Data.TryGet(kept), ItemDefaultColors::Colors{engine::Color(1, 1, 1, 1)});
    // Counts the calls, because the check inside the lambda would also pass if ForEach visited
    // nothing.
    int visited = 0;
    carrier->Data.ForEach([&](ItemBase& item, const ItemDefaultColors::Colors&) {
        EXPECT_EQ(&item, kept);
        ++visited;
    });
    EXPECT_EQ(visited, 1);
    // Resetting drops the entry of an item that is still alive, not just those of destroyed ones.
    carrier->ResetData();
    EXPECT_EQ(carrier->Data.TryGet(kept), nullptr);
}

TEST(CoreInstallers, TheLevelKeyIsTheLevelNumberInDecimal) {
    // The number is appended without padding or a lower bound, which is why -3 gives "Level_-3".
    // Function() hands out the same rule as a callable.
    const auto key = LevelContentKey::Function();
    EXPECT_EQ(key(1), "Level_1");
    EXPECT_EQ(key(250), "Level_250");
    EXPECT_EQ(LevelContentKey::For(-3), "Level_-3");
}

TEST_F(BootRoadTest, TheBootWaitsOneSecondForTheLevelChangeLoaderThenLoadsTheMap) {
    Boot();
    // The waits in Boot let workers finish without moving game time, so nearly the whole second of
    // waiting is still ahead here.
    EXPECT_EQ(ActiveScene(), SceneNames::Main);
    // The boot check's list: the game-server sign-in and the conversion of old saved values
    // from the project context, the downloader collection and the level-change loader that
    // the boot scene bound into the project container, and nothing bound with an id.
    const auto awaited = Project().ResolveAll<IInitializeAsync>();
    // The order matters as well as the count: the entries are compared by index with the services
    // in the order they were bound.
    ASSERT_EQ(awaited.size(), 4u);
    auto nakama = Project().Resolve<NakamaSystem>();
    auto maintenance = Project().Resolve<MaintenanceAdapters>();
    auto downloaders = Project().Resolve<BundleDownloaderCollection>();
    auto levelChangeLoader = Project().Resolve<OnCurrentLevelChangedLoadScriptableLevelVared3A>();
    // Each service is cast to the interface first, since the address of a base class part can
    // differ from that of the whole object.
    EXPECT_EQ(awaited[0].get(), static_cast<IInitializeAsync*>(nakama.get()));
    EXPECT_EQ(awaited[1].get(), static_cast<IInitializeAsync*>(maintenance.get()));
    EXPECT_EQ(awaited[2].get(), static_cast<IInitializeAsync*>(downloaders.get()));
    EXPECT_EQ(awaited[3].get(), static_cast<IInitializeAsync*>(levelChangeLoader.get()));
    EXPECT_TRUE(maintenance->IsInitialized());
    EXPECT_TRUE(levelChangeLoader->IsInitialized());

    // 0.8 seconds stay short of the one-second wait. The 0.5 that follow bring the total to 1.3,
    // which is past it and leaves time for the switch.
    world->RunSeconds(0.8);
    EXPECT_EQ(ActiveScene(), SceneNames::Main);
    world->RunSeconds(0.5);
    EXPECT_EQ(ActiveScene(), SceneNames::Map);
    EXPECT_TRUE(downloaders->IsInitialized());
    EXPECT_TRUE(log.Contains("Load Scene Map"));
}

TEST_F(BootRoadTest, TheMapFindsTheCurrentLevelHandedOverAndKeepsTheFirstLoader) {
    Boot();
    // Taken while the boot scene is active, to be compared with what is resolved on the map.
    auto loader = Project().Resolve<LevelLoader<ScriptableLevelVared3A>>();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));

    auto carrier = Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId);
    ASSERT_NE(carrier->Data, nullptr);
    EXPECT_EQ(carrier->Data->LevelNumber(), 1);
    // Ties the level handed over to the model, so the two cannot drift apart unseen.
    EXPECT_EQ(carrier->Data->LevelNumber(), Project().Resolve<CoreDataModel>()->CurrentLevel());
    // Main's scene context ended with Main; the map's installers added nothing.
    EXPECT_EQ(Project().ResolveAll<LevelLoader<ScriptableLevelVared3A>>().size(), 1u);
    // The same loader as before the switch, so whatever it has loaded is still at hand on the map.
    EXPECT_EQ(Project().Resolve<LevelLoader<ScriptableLevelVared3A>>(), loader);

    // A level change while on the map is loaded and handed over at once.
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(2);
    // The carrier may be empty or still hold level 1 while level 2 loads, so the data is checked
    // for null before its number is read.
    ASSERT_TRUE(
        world->RunUntil([&] { return carrier->Data && carrier->Data->LevelNumber() == 2; }, 10));

    world->Scenes().LoadScene(SceneNames::LevelCommon);
    world->RunFrame();
    EXPECT_EQ(ActiveScene(), SceneNames::LevelCommon);
    // The carrier lives in the project container, so the level handed over on the map is still
    // there for the level scene.
    EXPECT_EQ(Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)->Data,
              carrier->Data);
    // Catches trouble that was only logged on the way and that no check above would notice.
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

TEST_F(BootRoadTest, TheProjectsEngineObjectsOutliveTheBootScene) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));

    // Each is found alive after the boot scene was replaced.
    EXPECT_NE(Project().Resolve<CoroutineRunner>(), nullptr);
    EXPECT_NE(Project().Resolve<DayChangeListenerUtc>(), nullptr);
    auto curtain = Project().Resolve<LoadingScreenController>();
    ASSERT_NE(curtain, nullptr);
    // The curtain and the loading manager sit on one game object, and the container has to hand
    // out that very component and not a second one.
    EXPECT_EQ(Project().Resolve<LoadingToGameManager>().get(),
              curtain->GetComponent<LoadingToGameManager>());
    // The interface leads to the same object as the static instance, so code that takes the clock
    // by either way sees one time.
    EXPECT_EQ(Project().Resolve<IDateTimeNowProvider>().get(),
              static_cast<IDateTimeNowProvider*>(NetworkTimeManager::Instance()));
    EXPECT_EQ(Project().Resolve<INetworkConnectionChecker>().get(),
              static_cast<INetworkConnectionChecker*>(InternetConnectionListener::Instance()));
}

// The one app-wide event system routes pointers in every scene, and each main scene has a
// popup stack of its own, empty at the start, over its popup canvas.
TEST_F(BootRoadTest, OneEventSystemServesEverySceneAndEachSceneHasItsOwnPopupStack) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    auto eventSystems = world->Runtime().FindObjectsOfType<engine::EventSystem>(true);
    ASSERT_EQ(eventSystems.size(), 1u);
    engine::EventSystem* routing = eventSystems[0];
    EXPECT_EQ(engine::EventSystem::current(), routing);

    // Finds the context anew at each call, because a scene switch replaces it. The result is null
    // when there is no context or it binds no popup manager.
    auto stackOf = [&] {
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        return context ? context->GetContainer()->TryResolve<PopupManager>() : nullptr;
    };
    // Held across the switch on purpose: while the map's manager is alive its address cannot be
    // reused, so the later inequality really means two objects.
    auto mapPopups = stackOf();
    ASSERT_NE(mapPopups, nullptr);
    EXPECT_TRUE(mapPopups->PopupStack().empty());
    ASSERT_NE(mapPopups->PopupParent(), nullptr);
    ASSERT_NE(mapPopups->PopupBackground(), nullptr);
    EXPECT_FALSE(mapPopups->PopupBackground()->activeSelf());

    world->Scenes().LoadScene(SceneNames::LevelCommon);
    world->RunFrame();
    ASSERT_EQ(ActiveScene(), SceneNames::LevelCommon);
    // Compares the whole list, so both a second event system and a replaced one would fail.
    EXPECT_EQ(world->Runtime().FindObjectsOfType<engine::EventSystem>(true),
              (std::vector<engine::EventSystem*>{routing}));
    auto levelPopups = stackOf();
    ASSERT_NE(levelPopups, nullptr);
    EXPECT_NE(levelPopups, mapPopups);
    EXPECT_TRUE(levelPopups->PopupStack().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

TEST_F(BootRoadTest, TheAppsPausesReachTheSignalBusInEveryScene) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    std::vector<bool> heard;
    // The subscription is kept in a variable so that it lasts through the test. `heard` is
    // declared before it and so outlives the callback that writes to it.
    auto subscription = Project().Resolve<di::SignalBus>()->Subscribe<SignalApplicationPause>(
        [&](const SignalApplicationPause& signal) { heard.push_back(signal.PauseStatus); });

    world->Runtime().SendApplicationPause(true);
    world->Runtime().SendApplicationPause(false);
    // No frame is run after the two calls, so the signals have to arrive at once and in order.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(BootRoadTest, TheClockFollowsTheTesterFlagOfTheCoreModel) {
    Boot();
    auto core = Project().Resolve<CoreDataModel>();
    // What the clock holds is a callable and not a value. It is asked again after each change, so
    // a new flag in the model counts without installing anything again.
    const auto& isTestUser = NetworkTimeManager::Instance()->IsTestUser();
    ASSERT_TRUE(isTestUser);
    EXPECT_FALSE(isTestUser());
    core->SetIsTestUser(true);
    EXPECT_TRUE(isTestUser());
    core->SetIsTestUser(false);
    EXPECT_FALSE(isTestUser());
}

// Needs no Boot: each case runs the installer on a new container with a bare clock and reads the
// option right after InstallBindings.
TEST_F(BootRoadTest, TheClockTakesTheTestersStoredTimeOption) {
    struct Case {
        // Empty means that the key is never written, which is a case of its own beside a stored 0.
        std::optional<int> stored;
        TestUserTimeOption expected;
        bool warned;
    };
    // The known options are 0 to 2. The values 3 and -1 lie just outside either end, so they fall
    // back to network time and log a warning.
    const Case cases[] = {
        {std::nullopt, TestUserTimeOption::NetworkTime, false},
        {0, TestUserTimeOption::NetworkTime, false},
        {1, TestUserTimeOption::DeviceTime, false},
        {2, TestUserTimeOption::DeviceTimeAsNetworkTime, false},
        {3, TestUserTimeOption::NetworkTime, true},
        {-1, TestUserTimeOption::NetworkTime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never stored");
        // Stored preferences outlast a case, so the key is removed first; otherwise "never stored"
        // could find an older value.
        engine::Preferences::DeleteKey(TestPopupManager::kTimeOptionKey);
        if (c.stored) engine::Preferences::SetInt(TestPopupManager::kTimeOptionKey, *c.stored);
        // Without this the warning logged for 3 would also satisfy the case of -1.
        log.Clear();
        // The manager is found in the loaded scenes: a bare one stands in for the boot scene's.
        auto clockObject = engine::GameObject::Create("NetworkTimeManager");
        auto* clock = clockObject->AddComponent<NetworkTimeManager>();
        auto container = di::Container::Create();
        container->Bind<CoreDataModel>().AsSingle();
        auto installerObject = engine::GameObject::Create("NetworkSystemsInstaller");
        installerObject->AddComponent<NetworkSystemsInstaller>()->InstallBindings(*container);
        EXPECT_EQ(clock->testUserTimeOptionPreference, c.expected);
        EXPECT_EQ(log.Contains("TestPopupManager | Unknown time option"), c.warned);
        engine::Object::Destroy(installerObject);
        engine::Object::Destroy(clockObject);
        // Carries out the destruction, so the next case's installer finds its own clock and not
        // this one.
        world->RunFrame();
    }
}

TEST_F(BootRoadTest, TheUiAtlasesArePreloadedAndTheFlyTextHasItsTemplate) {
    Boot();
    auto atlases = Project().Resolve<SpriteAtlasLoader>();
    ASSERT_NE(atlases, nullptr);
    // Both handles exist before the test has asked for an atlas, which shows that the preloading
    // made them.
    EXPECT_EQ(atlases->HandleCount(), 2u);
    // Later requests share the preloaded handles and get the shipped atlases.
    engine::SpriteAtlas* first = nullptr;
    engine::SpriteAtlas* second = nullptr;
    atlases->LoadSpriteAtlas("AT_UI_First", [&](engine::SpriteAtlas* a) { first = a; });
    atlases->LoadSpriteAtlas("AT_UI_Second", [&](engine::SpriteAtlas* a) { second = a; });
    // The files are read on a worker: frames with real time between them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The limit is in real time, because the workers do not follow the game's clock. It only
    // bounds a failing run; the loop ends as soon as both atlases have arrived.
    while (!(first && second) && std::chrono::steady_clock::now() < deadline) {
        world->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(first && second) << ::testing::PrintToString(log.Messages());
    // Still two: the requests above opened no handles of their own.
    EXPECT_EQ(atlases->HandleCount(), 2u);
    EXPECT_EQ(first->tag(), "AT_UI_First");
    ASSERT_EQ(first->spriteCount(), 2);
    EXPECT_NE(first->GetSprite("Icon_Coin"), nullptr);
    EXPECT_EQ(second->spriteCount(), 1);

    auto provider = Project().Resolve<FlyTextProvider>();
    ASSERT_NE(provider, nullptr);
    auto* button = engine::GameObject::CreateUI("Button");
    EXPECT_NE(provider->InstantiateAnimationText(button->transform(), "Day", 0.1f, 0.1f, 1.2f),
              nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(BootRoadTest, ALevelScenesLoadRequestsEndWithTheScene) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->Scenes().LoadScene(SceneNames::LevelCommon);
    world->RunFrame();
    ASSERT_EQ(ActiveScene(), SceneNames::LevelCommon);

    // The level scene's connector turns the request into a switch behind the curtain.
    auto bus = Project().Resolve<di::SignalBus>();
    // The bus belongs to the project container and outlives the scenes. What ends with the level
    // scene is its listener, so the same bus can be used for both requests.
    bus->Fire(PevSignalLoadScene{""});
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 600));
    // Lets the first switch finish, so that a switch still under way cannot be the reason why the
    // next request has no effect.
    world->RunSeconds(2);

    // Its container ended with the scene: on the map the same request reaches nobody.
    bus->Fire(PevSignalLoadScene{SceneNames::LevelCommon});
    // That nothing happens can only be shown by waiting: a listener left over from the level scene
    // would have these two seconds to act.
    world->RunSeconds(2);
    EXPECT_EQ(ActiveScene(), SceneNames::Map);
}

TEST_F(BootRoadTest, TheSessionLogJoinsTheProjectContainerAndEndsWithIt) {
    // The installer keeps its logger in static state, so one left by another test is cleared here,
    // and this test's own at the end.
    QALoggerInstaller::ResetForTests();
    Boot();
    // Comes after Boot because the log joins the project container, which does not exist earlier.
    OpenSessionLog();
    auto logger = QALoggerInstaller::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(Project().Resolve<SessionLogger>(), logger);
    EXPECT_TRUE(logger->IsEnabled());

    // `logger` shares ownership, so the object can still be asked for its state when the container
    // is gone. Project() must not be used from here on.
    engine::Object::Destroy(project->gameObject());
    world->RunFrame();
    EXPECT_FALSE(logger->IsEnabled());
    QALoggerInstaller::ResetForTests();
}

}  // namespace
}  // namespace pev
