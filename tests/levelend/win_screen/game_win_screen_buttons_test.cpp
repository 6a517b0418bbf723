// The win screen's ways out: the map button, the next-level button and tap-to-continue with
// its one chest per visit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/task_extensions.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/consumable_item.h"
#include "levelend/win_screen/game_win_screen_buttons.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/button.h"
#include "startup/loading/loading_fixture.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "support/log_capture.h"
#include "win_screen_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Builds player data with a single "Energy" entry, which these tests use as the number of lives.
std::shared_ptr<PlayerData> WithLives(int lives) {
    auto data = std::make_shared<PlayerData>();
    data->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>("Energy", lives, 5));
    return data;
}

// Wires the buttons to a real scene loader and loading screen, with two player data objects: the
// model, and the copy that the UI displays. What the buttons cause is recorded in built,
// livesShown and requested.
class GameWinScreenButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Map", "LevelCommon"}) {
            // Runs when the loader builds the scene, so livesShown holds what the display had at
            // that moment. A copy of the lives made too late would be recorded as 5 instead of 2.
            world.world.Scenes().RegisterScene(name, [this, name](engine::Scene) {
                built.push_back(name);
                livesShown.push_back(display->ConsumableData().Item("Energy")->Amount());
            });
        }
        screen = world.InstantiateLoadingScreen();
        ASSERT_TRUE(screen);
        auto& c = *world.container;
        // Signals are declared before the container is built and before anything subscribes to
        // them or fires them on the bus.
        di::DeclareSignal<PevSignalLoadScene>(c);
        di::DeclareSignal<PevSignalLevelReachChestClose>(c);
        di::DeclareSignal<PevSignalStarReachChestClose>(c);
        c.Bind<PlayerData>().FromInstance(model);
        // The same type is bound twice and told apart by the id, so code that needs the display
        // copy has to ask for "UIPlayerData".
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        c.Bind<PlayerDataSynchronizer>().AsSingle();
        c.Bind<LoadingScreenController>().FromInstance(screen);
        c.Bind<ILevelReachController>().FromInstance(levelReach);
        c.Bind<IStarReachController>().FromInstance(starReach);
        c.Bind<AudioController>().FromInstance(std::make_shared<test::RecordingAudio>());
        c.Build();
        bus = c.Resolve<di::SignalBus>();
        loads = bus->Subscribe<PevSignalLoadScene>(
            [this](const PevSignalLoadScene& s) { requested.push_back(s.sceneName); });
    }
    // Returns the component on an inactive object, so a test can fill in its fields or add
    // listeners first and then activate it. The Button is added before T, since T works with the
    // button on its own object.
    template <class T>
    T* NewButton(const char* name) {
        auto* go = GameObject::CreateUI(name);
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        auto* button = world.container->InstantiateComponent<T>(*go);
        return button;
    }
    // Runs frames until the loader is idle and returns the result of that wait, which callers
    // assert on so that a stuck load ends the test.
    bool RunUntilLoaded() {
        return world.world.RunUntil([&] { return !world.sceneLoader->IsLoading(); });
    }

    test::LogCapture log;
    test::LoadingWorld world;
    engine::Ref<LoadingScreenController> screen;
    // The two amounts differ on purpose: seeing 2 on the display can only mean that the model was
    // copied over it.
    std::shared_ptr<PlayerData> model = WithLives(2);
    std::shared_ptr<PlayerData> display = WithLives(5);
    std::shared_ptr<test::TestReach> levelReach = std::make_shared<test::TestReach>();
    std::shared_ptr<test::TestReach> starReach = std::make_shared<test::TestReach>();
    std::shared_ptr<di::SignalBus> bus;
    std::vector<std::string> built;
    std::vector<std::int64_t> livesShown;
    std::vector<std::string> requested;
    Subscription loads;
};

// The first tap copies the lives and starts the load. The second one finds that load running and
// only causes a log message, so the map is built once.
TEST_F(GameWinScreenButtonsTest, TheMapButtonCopiesTheLivesAndStartsOneLoadForTwoTaps) {
    auto* map = NewButton<GameWinScreenLoadMapButton>("MapButton");
    auto* button = map->GetComponent<engine::Button>();
    int earlier = 0;
    // Added before the button is activated. Activation replaces the existing listeners, so this
    // one must not hear the press.
    auto stale = button->onClick.Subscribe([&] { ++earlier; });
    map->gameObject()->SetActive(true);
    button->Press();
    EXPECT_EQ(earlier, 0) << "the earlier listener is gone";
    EXPECT_TRUE(world.sceneLoader->IsLoading());
    // Checked before the second tap, so that the message found afterwards is known to come from
    // that tap.
    EXPECT_FALSE(log.Contains("Scene load in progress"));
    button->Press();
    EXPECT_TRUE(log.Contains("Scene load in progress"));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(built, std::vector<std::string>{"Map"});
    EXPECT_EQ(livesShown, std::vector<std::int64_t>{2}) << "the lives reach the display first";
    world.world.RunSeconds(1.0);
    EXPECT_EQ(test::LoadingWorld::State(*screen), "Opened");
}

// The closing and opening of the curtain are attached to the loader when the button is created,
// not when it is tapped. A load that starts elsewhere therefore goes through the curtain too.
TEST_F(GameWinScreenButtonsTest, TheNextLevelButtonHangsItsCurtainOnWhateverLoadComesNext) {
    auto* next = NewButton<GameWinScreenLoadNextLevelButton>("NextButton");
    next->gameObject()->SetActive(true);
    const float start = engine::Time::time();
    // Someone else starts the load: the curtain steps hung at creation still run.
    TaskExtensions::FireAndForget(world.sceneLoader->LoadSceneAsync("Map"));
    ASSERT_TRUE(RunUntilLoaded());
    // The load can't be shorter than the closing animation, because it waits for the curtain to
    // close. The small margin absorbs float rounding in the game time.
    EXPECT_GE(engine::Time::time() - start, screen->closeAnimationClip->length() - 1e-4f);
    world.world.RunSeconds(1.0);
    EXPECT_EQ(test::LoadingWorld::State(*screen), "Opened");

    // The map's scene took the first button; a new one's tap loads the next level.
    next = NewButton<GameWinScreenLoadNextLevelButton>("NextButton");
    next->gameObject()->SetActive(true);
    next->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(built, (std::vector<std::string>{"Map", "LevelCommon"}));
}

// A finished chest delays leaving by one claim panel. If both are finished, level reach comes
// first and the star chest isn't offered on this visit.
TEST_F(GameWinScreenButtonsTest, TapToContinueOffersOneCompletedChestThenLeaves) {
    struct Case {
        const char* name;
        bool levelChest;
        bool starChest;
        const char* shown;  // the panel the first tap shows, or none
    };
    for (const Case c :
         {Case{"neither", false, false, nullptr}, Case{"level reach", true, false, "level"},
          Case{"star reach", false, true, "star"}, Case{"both", true, true, "level"}}) {
        SCOPED_TRACE(c.name);
        // These flags tell the listener whether a chest is ready to claim; they stay set during
        // the case, as nothing here resets them.
        levelReach->reward = c.levelChest;
        starReach->reward = c.starChest;
        requested.clear();
        auto* tap = NewButton<GameWinTapToContinueButtonListener>("Tap");
        auto* content = GameObject::CreateUI("Default");
        auto* level = GameObject::CreateUI("LevelClaim");
        auto* star = GameObject::CreateUI("StarClaim");
        level->SetActive(false);
        star->SetActive(false);
        // The panels are assigned while the object is still inactive, so they are in place before
        // the listener is enabled.
        tap->defaultContent = content;
        tap->levelReachClaimContent = level;
        tap->starReachClaimContent = star;
        tap->gameObject()->SetActive(true);
        auto* button = tap->GetComponent<engine::Button>();

        button->Press();
        if (!c.shown) {
            EXPECT_EQ(requested, std::vector<std::string>{"Map"});
            EXPECT_TRUE(content->activeSelf());
        } else {
            // While a panel is up no scene is requested; leaving waits for the chest's close
            // signal.
            EXPECT_TRUE(requested.empty());
            EXPECT_FALSE(content->activeSelf());
            EXPECT_EQ(level->activeSelf(), std::string(c.shown) == "level");
            EXPECT_EQ(star->activeSelf(), std::string(c.shown) == "star");
            // A second tap while the panel shows makes the same choice.
            button->Press();
            EXPECT_TRUE(requested.empty());
            EXPECT_EQ(level->activeSelf(), std::string(c.shown) == "level");
            // The claimed chest closes: the screen is left, with no second chest.
            if (std::string(c.shown) == "level") {
                bus->Fire(PevSignalLevelReachChestClose{});
            } else {
                bus->Fire(PevSignalStarReachChestClose{});
            }
            // Exactly one request is expected. In the "both" case the star flag is still set at
            // this point, yet closing the level chest leads straight to the map.
            EXPECT_EQ(requested, std::vector<std::string>{"Map"});
            EXPECT_FALSE(star->activeSelf() && std::string(c.shown) == "level");
        }
        // The listener has to be gone before the next case, or it would answer the next close
        // signal as well and add a second "Map" request. The extra frame gives the destruction
        // time to take effect.
        engine::Object::Destroy(tap->gameObject());
        world.world.RunFrame();
    }
    // A destroyed listener no longer hears the chests.
    requested.clear();
    bus->Fire(PevSignalStarReachChestClose{});
    EXPECT_TRUE(requested.empty());
}

// The scene name is read at the time of the tap, so a change made after activation still counts.
TEST_F(GameWinScreenButtonsTest, SetNextSceneChangesWhereTheTapLeads) {
    auto* tap = NewButton<GameWinTapToContinueButtonListener>("Tap");
    tap->gameObject()->SetActive(true);
    EXPECT_EQ(tap->nextScene, "Map");
    tap->SetNextScene("LevelCommon");
    tap->GetComponent<engine::Button>()->Press();
    // The scene loads are only requested by signal here, so the recorded name is the whole result;
    // the log is printed to help when it doesn't match.
    EXPECT_EQ(requested, std::vector<std::string>{"LevelCommon"})
        << testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
