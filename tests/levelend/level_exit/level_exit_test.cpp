// A level's life charge, the quit popup's quit and the retry popup's two buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/life/life_test_support.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_first_input_received_getter.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "levelend/level_exit/level_exit_buttons.h"
#include "levelend/level_exit/on_level_exit_try_spend_life.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "startup/scenes/scene_loader.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using test::kS;

// --- The life charge

struct ChargeCase {
    const char* name;
    bool move;             // the player made a first move
    bool quit;             // then left through the quit popup
    bool won;              // the level was won before the quit
    bool unlimited;        // unlimited-life time runs
    std::int64_t lives;    // saved lives afterwards
    std::int64_t uiLives;  // display copy afterwards
};

// Starting from three lives, a first move takes the saved count to 2 at once while the display
// copy stays at 3. A quit before any move lowers both to 2. A quit after a move charges nothing
// more, and neither does a quit after a win without a move. Unlimited time suspends every charge.
TEST(OnLevelExitTrySpendLife, ALevelCostsOneLifeAtTheFirstMoveOrAtAnEarlyQuit) {
    const std::vector<ChargeCase> cases = {
        {"move then quit", true, true, false, false, 2, 3},
        {"quit before a move", false, true, false, false, 2, 2},
        {"move, win, quit", true, true, true, false, 2, 3},
        {"win without a move, quit", false, true, true, false, 3, 3},
        {"unlimited: move then quit", true, true, false, true, 3, 3},
        {"unlimited: quit before a move", false, true, false, true, 3, 3},
        {"move only", true, false, false, false, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unlimited period ends 3600 after the mocked device time, so it is still running when
        // the signals fire; zero stands for no period.
        test::LifeRig rig(3, 5, kS, kS, c.unlimited ? kS + 3600 : 0);
        test::MockedNowScope deviceClock(kS);
        auto bus = std::make_shared<di::SignalBus>();
        bus->DeclareSignal<PevSignalFirstInput>();
        bus->DeclareSignal<SignalLevelQuit>();
        OnLevelExitTrySpendLife rule(rig.controller, bus);
        if (c.move) bus->Fire<PevSignalFirstInput>();
        // The signal's move flag repeats whether the first input was fired above, so the two
        // always describe the same level.
        if (c.quit) bus->Fire(SignalLevelQuit{c.move, c.won});
        EXPECT_EQ(rig.Lives(), c.lives);
        EXPECT_EQ(rig.UILives(), c.uiLives);
    }
}

// The same rule object charges again at the next first move, 3 to 2 and then 2 to 1, so it must
// not remember that it has already charged.
TEST(OnLevelExitTrySpendLife, EveryLevelIsChargedAndNothingAfterDispose) {
    test::LifeRig rig(3, 5, kS, kS);
    auto bus = std::make_shared<di::SignalBus>();
    // After Dispose the signals are fired with no listener left, so both are declared with an
    // optional subscriber.
    bus->DeclareSignal<PevSignalFirstInput>().OptionalSubscriber();
    bus->DeclareSignal<SignalLevelQuit>().OptionalSubscriber();
    OnLevelExitTrySpendLife rule(rig.controller, bus);
    bus->Fire<PevSignalFirstInput>();
    bus->Fire<PevSignalFirstInput>();  // the next level's first move
    EXPECT_EQ(rig.Lives(), 1);
    rule.Dispose();
    bus->Fire<PevSignalFirstInput>();
    // A default quit has neither a move nor a win, which would cost a life if the rule were still
    // listening. Both of its triggers are therefore tried after Dispose.
    bus->Fire(SignalLevelQuit{});
    EXPECT_EQ(rig.Lives(), 1);
}

// --- The buttons

class FirstInput : public IFirstInputReceivedGetter {
  public:
    bool IsFirstInputReceived() const override { return received; }
    bool received = false;
};

class PowerUps : public IMenuPlayBoosterController {
  public:
    engine::Routine CreateMenuPlayUI() override { co_return; }
    // Writes into the same list as the signal handlers, so a test can compare the order of the
    // reset with that of the signals.
    void ResetData() override { log->push_back("ResetData"); }
    // Must be set before ResetData is called; the fixture's constructor points it at its events
    // list.
    std::vector<std::string>* log = nullptr;
};

// Signals and the power-up reset all end up as strings in one events list, so a single comparison
// checks content, order and, for the map cue and the scene load, the frame in which they came.
class LevelExitButtonsTest : public ::testing::Test {
  protected:
    LevelExitButtonsTest() {
        // Signals are declared before anything subscribes to them or a button fires them.
        rig.bus->DeclareSignal<SignalLevelQuit>();
        rig.bus->DeclareSignal<PevSignalLoadScene>();
        rig.bus->DeclareSignal<ILoadingEffectEvent::OnReturnMap>();
        subs += rig.bus->Subscribe<SignalLevelQuit>([this](const SignalLevelQuit& s) {
            events.push_back(std::string("Quit(") + (s.isFirstInputReceived ? "moved" : "-") + "," +
                             (s.isGameWin ? "won" : "-") + ")");
        });
        subs += rig.bus->Subscribe<PevSignalLoadScene>([this](const PevSignalLoadScene& s) {
            // The number after the @ is the rig's frame, which tells an immediate load from one
            // that waited.
            events.push_back("LoadScene(" + s.sceneName + ")@" + std::to_string(rig.frame));
        });
        subs += rig.bus->Subscribe<ILoadingEffectEvent::OnReturnMap>(
            [this](const auto&) { events.push_back("ReturnMap@" + std::to_string(rig.frame)); });
        powerUps->log = &events;
        state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
        rig.container->Bind<GameStateManager>().FromInstance(engine::Ref<GameStateManager>(state));
        rig.container->Bind<IFirstInputReceivedGetter>().FromInstance(firstInput);
        rig.container->Bind<IMenuPlayBoosterController>().FromInstance(powerUps);
        rig.container->Bind<SceneLoader>().FromInstance(loader);
        rig.container->Bind<PlayerData>().FromInstance(model);
    }

    test::ButtonRig rig{false, {"Popup_LifeShop"}};
    // Declared after the rig and so destroyed before it: the subscriptions end while the bus is
    // still there.
    SubscriptionBag subs;
    std::vector<std::string> events;
    GameStateManager* state = nullptr;
    std::shared_ptr<FirstInput> firstInput = std::make_shared<FirstInput>();
    std::shared_ptr<PowerUps> powerUps = std::make_shared<PowerUps>();
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5));
    // Starts with no lives, so the test without a life needs no further setup; the tests with a
    // life replace these balances.
    std::shared_ptr<PlayerData> model = test::LifeModel(0, 5, kS);
};

// The move flag comes from the first-input getter and the win flag from the game state: Win counts
// as won, Play and Pause do not. All three steps happen in the frame of the press, hence the @0.
TEST_F(LevelExitButtonsTest, QuitTellsTheLevelThenDropsThePowerUpsThenGoesToTheMap) {
    struct Case {
        bool moved;
        GameState state;
        const char* quit;
    };
    for (const Case& c :
         {Case{false, GameState::Play, "Quit(-,-)"}, Case{true, GameState::Pause, "Quit(moved,-)"},
          Case{true, GameState::Win, "Quit(moved,won)"}}) {
        // The cases share one fixture, so the strings of the previous case have to go first.
        events.clear();
        firstInput->received = c.moved;
        state->CurrentGameState = c.state;
        rig.OnNewButton<LevelQuitPopupQuitButtonListener>()->Button()->Press();
        EXPECT_EQ(events, (std::vector<std::string>{c.quit, "ResetData", "LoadScene()@0"}));
    }
}

// Presses during the wait and after the load must both be ignored: three presses give one cue and
// one load.
TEST_F(LevelExitButtonsTest, RetryCloseReturnsToTheMapOnceAfterItsCue) {
    auto* close = rig.OnNewButton<RetryLevelPopupCloseButtonListener>();
    close->Button()->Press();
    close->Button()->Press();
    rig.RunFrames(4);  // frames of 1/8 s: the 0.2 s wait ends in the second
    close->Button()->Press();
    rig.RunFrames(4);
    // The cue comes with the press in frame 0. One frame gives 0.125 s, short of the 0.2 s wait;
    // two give 0.25 s, so the load comes in frame 2.
    EXPECT_EQ(events, (std::vector<std::string>{"ReturnMap@0", "LoadScene()@2"}));
}

// The model still has the fixture's zero lives and no unlimited time, so the press has to end in
// the shop.
TEST_F(LevelExitButtonsTest, RetryWithoutALifeOpensTheLifeShopAndLoadsNothing) {
    test::MockedNowScope deviceClock(kS);
    rig.OnNewButton<RetryLevelPopupRetryButtonListener>()->Button()->Press();
    rig.Settle();
    // An assertion that stops the test, because the next line dereferences the popup.
    ASSERT_NE(rig.manager->ActivePopup(), nullptr);
    EXPECT_EQ(rig.manager->ActivePopup()->name(), "Popup_LifeShop");
    EXPECT_FALSE(loader->IsLoading());
}

// The parameter is the number of lives; zero stands for the case that relies on unlimited time.
class RetryWithLifeTest : public LevelExitButtonsTest,
                          public ::testing::WithParamInterface<std::int64_t> {};

// A life, or no life but unlimited time running on the device clock.
TEST_P(RetryWithLifeTest, LoadsTheLevelSceneAgain) {
    test::MockedNowScope deviceClock(kS);
    // The loader really starts loading this scene, so the name has to be known to the engine; the
    // builder can stay empty.
    rig.world.Scenes().RegisterScene("LevelCommon", [](engine::Scene) {});
    const std::int64_t lives = GetParam();
    // With one life the unlimited end is 0; with none it is kS + 60, ahead of the mocked device
    // time. Each case thus has just one reason to be let in.
    model->SetConsumableData(test::LifeBalances(lives, 5, kS, lives > 0 ? 0 : kS + 60));
    rig.OnNewButton<RetryLevelPopupRetryButtonListener>()->Button()->Press();
    // No frame has run since the press, so the load must start at once, unlike the close button's.
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_EQ(loader->SceneToLoad(), "LevelCommon");
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
}
INSTANTIATE_TEST_SUITE_P(LifeOrUnlimited, RetryWithLifeTest, ::testing::Values(1, 0));

}  // namespace
}  // namespace pev
