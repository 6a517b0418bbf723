/*
 * Pins down the rules of the game state machine: which changes are accepted, who hears of them and
 * what a failing listener may disturb. A state is set directly, by the pause signal or by the news
 * that all popups have closed, and accepted changes go to the subscribers of the state event.
 * Leaving a pause also sends a continue signal on the bus, after the state has changed. The
 * fixture records both outputs, and tests call the popup callback themselves because no popup
 * manager is attached.
 */
#include "gameplay/loop/game_state_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/composite_format.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class GameStateManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bus->DeclareSignal<SignalPauseGameplay>();
        bus->DeclareSignal<SignalContinueGameplay>();
        continueSub = bus->Subscribe<SignalContinueGameplay>([this] { ++continues; });
        manager = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
        // The null popup manager leaves OnAllPopupsClosed to be called by hand.
        manager->Construct(bus, nullptr);
        // Subscribed before the first frame, so the change made when the component starts is
        // recorded as well.
        changeSub =
            manager->OnGameStateChange().Subscribe([this](GameState s) { changes.push_back(s); });
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    GameStateManager* manager = nullptr;
    std::vector<GameState> changes;
    int continues = 0;
    // The handle keeps the recorder subscribed, and resetting it ends the subscription.
    Subscription changeSub;
    Subscription continueSub;
};

TEST_F(GameStateManagerTest, StartsBlankAndBecomesStartWhenTheComponentStarts) {
    // No frame has run yet, so the component has not started.
    EXPECT_EQ(manager->GetGameState(), GameState::Blank);
    world.RunFrame();
    EXPECT_EQ(manager->GetGameState(), GameState::Start);
    EXPECT_EQ(changes, std::vector<GameState>{GameState::Start});
}

TEST_F(GameStateManagerTest, WinIsFinalAndTheSameStateRaisesNothing) {
    manager->SetGameState(GameState::Play);
    // Setting the current state again is dropped silently, which is why Play appears once in the
    // list below.
    manager->SetGameState(GameState::Play);
    manager->SetGameState(GameState::Win);
    manager->SetGameState(GameState::Lose);
    // Neither the pause nor the popup callback gets past Win, so no continue signal follows
    // either.
    bus->Fire(SignalPauseGameplay{});
    manager->OnAllPopupsClosed();
    world.RunFrame();  // not even the start leaves Win
    EXPECT_EQ(manager->GetGameState(), GameState::Win);
    EXPECT_EQ(changes, (std::vector<GameState>{GameState::Play, GameState::Win}));
    EXPECT_EQ(continues, 0);
}

TEST_F(GameStateManagerTest, APausedLoseResumesWhenAllPopupsClose) {
    manager->SetGameState(GameState::Lose);
    bus->Fire(SignalPauseGameplay{});
    bus->Fire(SignalPauseGameplay{});  // already paused: nothing
    // The state before the pause is not restored afterwards: Lose leads to Pause and then to
    // Resume.
    EXPECT_EQ(manager->GetGameState(), GameState::Pause);
    // The subscribers hear Resume before the continue signal goes out.
    std::vector<std::string> order;
    // Both listeners write to one list, so their relative order can be checked. They are added
    // after the pause and hear just the resume.
    auto a = manager->OnGameStateChange().Subscribe([&](GameState) { order.push_back("state"); });
    auto b = bus->Subscribe<SignalContinueGameplay>([&] { order.push_back("continue"); });
    manager->OnAllPopupsClosed();
    EXPECT_EQ(manager->GetGameState(), GameState::Resume);
    // The second pause signal left no entry, so there are three changes and not four.
    EXPECT_EQ(changes,
              (std::vector<GameState>{GameState::Lose, GameState::Pause, GameState::Resume}));
    EXPECT_EQ(order, (std::vector<std::string>{"state", "continue"}));
    EXPECT_EQ(continues, 1);
}

TEST_F(GameStateManagerTest, AllPopupsClosedOutsideAPauseDoesNothing) {
    // Win is left out of the list because nothing could be set after it.
    for (GameState s : {GameState::Play, GameState::Resume, GameState::Lose, GameState::Tutorial}) {
        manager->SetGameState(s);
        // Removes the change caused by the line above, so anything recorded next comes from the
        // popup callback.
        changes.clear();
        manager->OnAllPopupsClosed();
        EXPECT_EQ(manager->GetGameState(), s);
        EXPECT_TRUE(changes.empty());
    }
    EXPECT_EQ(continues, 0);
}

TEST_F(GameStateManagerTest, AThrowingSubscriberIsLoggedAndTheOthersStillHearTheChange) {
    std::vector<std::string> heard;
    // Takes the fixture's recorder off, leaving the three subscribers below as the listeners of
    // this test.
    changeSub.Reset();
    auto first =
        manager->OnGameStateChange().Subscribe([&](GameState) { heard.push_back("first"); });
    // Placed between the other two, so that an exception ending the round would keep "last" from
    // being heard.
    auto faulty = manager->OnGameStateChange().Subscribe(
        [&](GameState) -> void { throw std::runtime_error("subscriber broke"); });
    auto last = manager->OnGameStateChange().Subscribe([&](GameState) { heard.push_back("last"); });
    manager->SetGameState(GameState::Lose);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"}));
    // The new state stands although a subscriber failed, and the failure costs one logged error.
    EXPECT_EQ(manager->GetGameState(), GameState::Lose);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(
        log.ContainsExact(Format(GameStateManager::kSubscriberFailed, "Lose", "subscriber broke")));
}

TEST_F(GameStateManagerTest, AThrowingContinueHandlerDoesNotUnwindIntoThePopupClose) {
    auto faulty = bus->Subscribe<SignalContinueGameplay>(
        [](const SignalContinueGameplay&) -> void { throw std::runtime_error("continue broke"); });
    bus->Fire(SignalPauseGameplay{});
    // The exception is caught inside the callback, since its caller is a popup that is being
    // closed and must be able to finish.
    EXPECT_NO_THROW(manager->OnAllPopupsClosed());
    // The state changes before the signal is sent, so the failed handler cannot leave the game
    // paused.
    EXPECT_EQ(manager->GetGameState(), GameState::Resume);
    EXPECT_TRUE(log.ContainsExact(Format(GameStateManager::kContinueFailed, "continue broke")));
}

TEST_F(GameStateManagerTest, ADestroyedManagerNoLongerHearsThePause) {
    engine::Object::Destroy(manager->gameObject());
    world.RunFrame();
    // Clears anything recorded up to here, so just the pause below can add a change.
    changes.clear();
    bus->Fire(SignalPauseGameplay{});
    EXPECT_TRUE(changes.empty());
    // Checks the bus itself too: the subscription has been removed, not merely ignored by the
    // callback.
    EXPECT_EQ(bus->SubscriberCount<SignalPauseGameplay>(), 0u);
}

}  // namespace
}  // namespace pev
