/*
 * Fires load requests on the signal bus and checks the order of the whole scene switch: the
 * curtain closes, the displayed lives are brought up to date, the scene loads, and the curtain
 * opens again unless the name contains "Game". The registered scene builders take a snapshot of
 * the curtain, lives and time at the moment a scene is built. Tests run the world until the loader
 * is idle and then compare those snapshots with the clip lengths and the final curtain state.
 */
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/time.h"
#include "startup/loading/loading_fixture.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {
namespace {

using test::LoadingWorld;

// What the player saw when a target scene was built.
struct Built {
    std::string scene;
    // Name of the loading screen's animator state.
    std::string curtain;
    int livesShown;
    // Engine time in seconds, comparable with the start and end times the tests take.
    float at;
};

// Makes a separate item on each call, so the model and the display never share an amount and a
// change in one does not show in the other by itself.
std::shared_ptr<PlayerData> WithLives(int lives) {
    auto data = std::make_shared<PlayerData>();
    data->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>("Energy", lives, 5));
    return data;
}

class GameSceneAndSceneLoaderMiddleManTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Map", "Game", "LevelCommon", "BonusGameRoom"}) {
            // The builder reads screen and display when the scene is built, not now, so
            // registering before the screen exists is fine. The name is a pointer to a string
            // literal and stays valid.
            world.world.Scenes().RegisterScene(name, [this, name](engine::Scene) {
                built.push_back(
                    {name, LoadingWorld::State(*screen), LivesShown(), engine::Time::time()});
            });
        }
        screen = world.InstantiateLoadingScreen();
        ASSERT_TRUE(screen);
        auto& c = *world.container;
        di::DeclareSignal<PevSignalLoadScene>(c);
        c.Bind<PlayerData>().FromInstance(model);
        // Same type as the line above but under an id; the two bindings keep the model and the
        // displayed data apart.
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        c.Bind<PlayerDataSynchronizer>().AsSingle();
        c.Bind<LoadingScreenController>().FromInstance(screen);
        // NonLazy creates the object as part of Build. Nothing in the first tests resolves it, so
        // a lazy binding would leave the signals without a listener.
        c.BindInterfacesAndSelfTo<GameSceneAndSceneLoaderMiddleMan>().AsSingle().NonLazy();
        c.Build();
        bus = c.Resolve<di::SignalBus>();
    }

    int LivesShown() const {
        return static_cast<int>(display->ConsumableData().Item("Energy")->Amount());
    }
    float CloseLength() const { return screen->closeAnimationClip->length(); }
    float OpenLength() const { return screen->openAnimationClip->length(); }
    bool RunUntilLoaded() {
        return world.world.RunUntil([&] { return !world.sceneLoader->IsLoading(); });
    }

    LoadingWorld world;
    engine::Ref<LoadingScreenController> screen;
    // The amounts differ on purpose: a display of 2 at build time can only come from the model,
    // while 5 means the lives have not been synced yet.
    std::shared_ptr<PlayerData> model = WithLives(2);
    std::shared_ptr<PlayerData> display = WithLives(5);
    std::shared_ptr<di::SignalBus> bus;
    std::vector<Built> built;
};

TEST_F(GameSceneAndSceneLoaderMiddleManTest, ClosesSyncsLivesLoadsAndOpensUnlessALevelScene) {
    struct Case {
        const char* requested;
        const char* loaded;
        bool opensAfter;
    };
    const Case cases[] = {
        {"Game", "Game", false},
        {"Map", "Map", true},
        {"", "Map", true},  // an empty name means the map
        {"LevelCommon", "LevelCommon", true},
        {"BonusGameRoom", "BonusGameRoom", false},  // "Game" anywhere in the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("requested '") + c.requested + "'");
        built.clear();
        // The previous case left the display at 2, which would hide a missing sync in this one.
        display->ConsumableData().Item("Energy")->SetAmount(5);
        // A case without an open step ends with the curtain closed, so each case is put back to
        // the opened state first.
        screen->animator->Play("Opened", 0, 0.0f);
        const float start = engine::Time::time();

        EXPECT_TRUE(bus->Fire(PevSignalLoadScene{c.requested}));
        // Half the close clip is enough to be clearly inside the close step, before anything after
        // it can run.
        world.world.RunSeconds(CloseLength() / 2);
        // Still closing: the lives come after the close group.
        EXPECT_EQ(LoadingWorld::State(*screen), "Closing");
        EXPECT_EQ(LivesShown(), 5);

        ASSERT_TRUE(RunUntilLoaded());
        const float loadEnded = engine::Time::time();
        // Exactly one build also shows that the request did not load a scene twice.
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0].scene, c.loaded);
        // The close step has run its clip (the animator may still be on its last frame).
        EXPECT_GE(built[0].at - start, CloseLength() - 1e-4f);
        EXPECT_TRUE(built[0].curtain == "Closing" || built[0].curtain == "Closed")
            << built[0].curtain;
        EXPECT_EQ(built[0].livesShown, 2);

        // The loader stays busy through the open step only when there is one.
        if (c.opensAfter) {
            EXPECT_GE(loadEnded - built[0].at, OpenLength() - 1e-4f);
        } else {
            // With no open step the loader must go idle soon after the build; half the open clip
            // is a bound that a hidden open step would exceed.
            EXPECT_LT(loadEnded - built[0].at, OpenLength() / 2);
        }
        // Gives the animator time to pass from the last frame of its clip into the resting state.
        world.world.RunSeconds(1.0);
        EXPECT_EQ(LoadingWorld::State(*screen), c.opensAfter ? "Opened" : "Closed");
    }
}

TEST_F(GameSceneAndSceneLoaderMiddleManTest, TheLevelSceneOpensAfterThePlainOpenStepOfALaterLoad) {
    // Steps are dropped once their load ends, so the "Game" load leaves no open step behind
    // for the next one, and a later "Map" load still opens.
    bus->Fire(PevSignalLoadScene{"Game"});
    ASSERT_TRUE(RunUntilLoaded());
    world.world.RunSeconds(1.0);
    EXPECT_EQ(LoadingWorld::State(*screen), "Closed");

    bus->Fire(PevSignalLoadScene{"Map"});
    ASSERT_TRUE(RunUntilLoaded());
    world.world.RunSeconds(1.0);
    EXPECT_EQ(LoadingWorld::State(*screen), "Opened");
    // One build for each request, so the second load did not repeat the first.
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(GameSceneAndSceneLoaderMiddleManTest, DisposeStopsListening) {
    world.container->Resolve<GameSceneAndSceneLoaderMiddleMan>()->Dispose();
    bus->Fire(PevSignalLoadScene{"Map"});
    // Time passes before the check, so a load that was started late would still be noticed.
    world.world.RunSeconds(2.0);
    EXPECT_TRUE(built.empty());
    // Together with the empty list this rules out a load that has begun but not yet built its
    // scene.
    EXPECT_FALSE(world.sceneLoader->IsLoading());
}

}  // namespace
}  // namespace pev
