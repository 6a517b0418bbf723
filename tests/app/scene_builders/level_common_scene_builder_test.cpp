/*
 * Loads the level scene under both of its names and checks the order of the level start and the
 * gameplay data bound for the level. The fixture registers the scenes and fills the level carrier
 * but loads nothing, so a test can subscribe before the first load. Each load builds a new scene,
 * and the lookups search the running world again each time, so they follow a reload.
 */
#include "app/scene_builders/level_common_scene_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_data.h"
#include "gameplay/level/i_can_spawn_power_ups.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/level/vared3a_level_initializer.h"
#include "gameplay/loop/game_state_manager.h"
#include "live_events/daily_event/daily_event_gameplay_provider.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using LevelCarrier = DataCarrier<std::shared_ptr<Level>>;

// The project context and the level scene under both names, with level 1 in the carrier.
class LevelSceneTest : public test::InstallerFixture {
  protected:
    LevelSceneTest() {
        auto& scenes = world->Scenes();
        scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        level = Level::FromDocument("Level_1", R"({"type": "ScriptableLevelVared3A",
                          "fields": {"LevelNumber": 1, "VersionNumber": 4, "LevelEndTime": 75,
                                     "LevelItems": [{"item": {"asset": "gameplay/kinds/Kind_Pill"},
                                         "itemCount": 3, "isItemInGoal": true}]}})");
        // The carrier holds the same pointer as the fixture, which lets the tests check for this
        // very level and not just for equal content.
        Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)->SetData(level);
    }

    di::Container& Project() { return *project->GetContainer(); }
    // Do not keep the returned reference across a load: it belongs to the scene that was live at
    // the call.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    template <class T>
    T* Find() {
        return world->Runtime().FindFirstObjectOfType<T>();
    }
    // The frame is part of the load: callers can use the new scene as soon as this returns.
    void Load(const char* name) {
        world->Scenes().LoadScene(name);
        world->RunFrame();
    }

    PevProjectContext* project = nullptr;
    std::shared_ptr<Level> level;
};

TEST_F(LevelSceneTest, TheGameStateHasStartedWhenTheInitializerStartsTheLevel) {
    for (const char* name : {SceneNames::Game, SceneNames::LevelCommon}) {
        // Declared before the subscriptions whose callbacks write to them, so at the end of a pass
        // the subscriptions are destroyed first. The second name then starts with empty lists.
        std::vector<GameState> statesSeen;
        std::vector<std::shared_ptr<Level>> levelsSeen;
        Subscription listener;
        // After the scene is built and injected, before any component starts.
        auto loaded = world->Scenes().SceneLoaded().Subscribe([&](engine::Scene, auto) {
            auto* initializer = Find<Vared3ALevelInitializer>();
            // A failed assertion leaves only this callback, not the test. The lists then stay
            // empty and the checks after the load fail too.
            ASSERT_NE(initializer, nullptr);
            EXPECT_EQ(initializer->scriptableLevel(), level) << "handed over at the build";
            // Stored outside the callback, because the event comes after this callback has
            // returned and a local subscription would be gone by then.
            listener = initializer->OnLevelDataLoaded().Subscribe(
                [&](const std::shared_ptr<Level>& handed) {
                    levelsSeen.push_back(handed);
                    // The state is read at the moment of the event. Reading it after the load
                    // would not show which of the two came first.
                    statesSeen.push_back(Find<GameStateManager>()->GetGameState());
                });
        });
        Load(name);
        world->RunFrames(3);
        // One entry with this pointer means that the level was announced exactly once: a second
        // announcement would make the list longer.
        EXPECT_EQ(levelsSeen, (std::vector<std::shared_ptr<Level>>{level})) << name;
        EXPECT_EQ(statesSeen, (std::vector<GameState>{GameState::Start})) << name;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelSceneTest, TheSceneBindsTheGameplayDataOfThisLevel) {
    Load(SceneNames::Game);
    auto provider = Scene().Resolve<ILevelDataProviderVared3A>();
    EXPECT_EQ(provider->LevelNumber(), 1);
    // The 75 is the LevelEndTime of the fixture's document, so the value has come through the
    // carrier into the scene's provider.
    EXPECT_EQ(provider->LevelTime(), 75);
    EXPECT_NE(Scene().Resolve<DailyEventGameplayProvider>(), nullptr);
    EXPECT_FALSE(Scene().Resolve<ICanSpawnPowerUps>()->WillSpawn(MPPowerUpSource::Crown));
    // The scene's reward accumulator is not the project's carrier of the same id.
    auto rewards = Scene().ResolveId<ConsumableData>(DataCarrierIds::GameWinRewardsId);
    // A second resolve must give the same object. A new one per resolve would give each user a
    // separate reward total.
    EXPECT_EQ(Scene().ResolveId<ConsumableData>(DataCarrierIds::GameWinRewardsId), rewards);

    auto controller = Scene().Resolve<Vared3AGameplayDataController>();
    // The container must hand out the component that lives in the scene, not a second controller
    // with its own count.
    EXPECT_EQ(controller.get(), Find<Vared3AGameplayDataController>());
    controller->TryIncreaseGameFailCountForLevel();
    controller->TryIncreaseGameFailCountForLevel();
    EXPECT_EQ(controller->GetLevelFailCount(), 2);

    Load(SceneNames::LevelCommon);  // a retry
    // The fail count lives in the scene's controller: it was 2 before the reload, and the new
    // scene's controller starts at 0. It has to be resolved again, since the pointer above still
    // refers to the old one.
    EXPECT_EQ(Scene().Resolve<Vared3AGameplayDataController>()->GetLevelFailCount(), 0);
}

}  // namespace
}  // namespace pev
