// The game state through the real popup manager: a paused game resumes once its last popup
// has closed, and a destroyed state manager no longer hears the popups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/loop/game_state_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// Connects the state manager to a working popup rig, so the closing of popups reaches it through
// its own subscription rather than a direct call.
class GameStateWithPopupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bus->DeclareSignal<SignalPauseGameplay>();
        bus->DeclareSignal<SignalContinueGameplay>();
        continueSub = bus->Subscribe<SignalContinueGameplay>([this] { ++continues; });
        state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
        state->Construct(bus, rig.manager);
        // Lets the component start first, so its change to the start state cannot overwrite a
        // state set later by a test.
        rig.RunFrames(1);
    }

    test::PopupRig rig;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    GameStateManager* state = nullptr;
    int continues = 0;
    Subscription continueSub;
};

TEST_F(GameStateWithPopupsTest, ThePauseEndsWhenTheLastPopupCloses) {
    state->SetGameState(GameState::Play);
    rig.manager->OpenPopup("Popup_A");
    // Settling after each open or close lets the popup manager finish that step before the next
    // one is asked for.
    rig.Settle();
    // The pause comes while Popup_A is open, and Popup_B is opened on top. Two closes are then
    // needed to reach zero open popups.
    bus->Fire(SignalPauseGameplay{});
    rig.manager->OpenPopup("Popup_B");
    rig.Settle();
    rig.manager->ClosePopup("Popup_B");
    rig.Settle();
    EXPECT_EQ(state->GetGameState(), GameState::Pause);  // Popup_A is still open
    rig.manager->ClosePopup("Popup_A");
    rig.Settle();
    EXPECT_EQ(state->GetGameState(), GameState::Resume);
    // Exactly one signal: the close of Popup_B must not have sent one early.
    EXPECT_EQ(continues, 1);
}

TEST_F(GameStateWithPopupsTest, ADestroyedStateManagerNoLongerHearsThePopups) {
    // Pauses first. A manager still listening in this state would send the continue signal on the
    // close below, so the zero at the end is meaningful.
    bus->Fire(SignalPauseGameplay{});
    engine::Object::Destroy(state->gameObject());
    rig.RunFrames(1);
    rig.manager->OpenPopup("Popup_A");
    rig.Settle();
    rig.manager->ClosePopup("Popup_A");
    rig.Settle();
    EXPECT_EQ(continues, 0);
}

}  // namespace
}  // namespace pev
