/*
 * Presses the win-streak buttons on a popup rig and checks the popups they open, the rewards they
 * grant and the coin flights they start. A claim goes from the button to the rules, which add the
 * coins to the player's data, and then to a flight that would bring them to the display copy. The
 * flight here never lands, so the tests can look at the state between grant and landing, and at
 * what closing the popup does about it. Buttons get their dependencies from the container, so the
 * bindings made in the fixture's constructor must come before the first button.
 */
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_events/win_streak/win_streak_run_fixture.h"
#include "live_events/win_streak/win_streak_sequence_controllers_new.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev {
namespace {

// A flight that records how it was started and stopped and never lands by itself.
class RecordingFlight : public InOutController<ConsumableData> {
  public:
    struct Start {
        std::int64_t coins;
        // Read from the player's data at the moment the flight starts. It equals the flight's
        // coins when the reward was granted first, and would lack them if the order were reversed.
        std::int64_t coinsInModelAtStart;
        engine::Vector3 position;
        std::string source;
        int layerOrder;
    };
    // Must be set before a flight starts, since the start reads the coins held from it.
    std::shared_ptr<PlayerData> model;
    std::vector<Start> starts;
    std::vector<pev::CoroutineRunner*> kills;

    // The end action is ignored, so nothing that depends on the landing happens by itself. A
    // missing currency entry, in the reward or in the player's data, counts as 0 coins.
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition, EndAction&,
                            std::shared_ptr<InOutControllerReferences>, const std::string& source,
                            int layerOrder) override {
        const auto coins = data.Item(ConsumableNames::VirtualCurrency);
        const auto held = model->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        starts.push_back({coins ? coins->Amount() : 0, held ? held->Amount() : 0, startPosition,
                          source, layerOrder});
    }
    void KillSequence(pev::CoroutineRunner* runner) override { kills.push_back(runner); }
};

class WinStreakButtonListenersTest : public test::WinStreakRunFixture {
  public:
    WinStreakButtonListenersTest() {
        flight->model = player;
        // The model and the display copy are two separate objects. That lets a test see coins that
        // are granted but not yet shown.
        references->PlayerData = player;
        references->UIPlayerData = display;
        container->Bind<AudioController>().FromInstance(audio);
        container->Bind<PopupManager>().FromInstance(rig.manager);
        container->Bind<InOutControllerReferences>().FromInstance(references);
        container->Bind<CoroutineRunner>().FromInstance(engine::Ref<CoroutineRunner>(rig.runner));
        container->Bind<WinStreakSystemController>().FromInstance(rules);
        container->Bind<WinStreakDataController>().FromInstance(schedule);
        sounds->Construct(audio);
    }

    // Builds a button that is ready to press. The engine button is added before the listener that
    // works with it, and injection comes last because it fills the components already on the
    // object.
    template <class Listener>
    Listener* OnNewButton(engine::Vector3 position = {}) {
        auto* object = engine::GameObject::CreateUI("Button");
        object->transform()->SetPosition(position);
        object->AddComponent<engine::Button>();
        auto* listener = object->AddComponent<Listener>();
        container->InjectGameObject(*object);
        return listener;
    }
    void Open(const char* name) {
        rig.manager->OpenPopup(name);
        rig.Settle();
    }
    // Player data without a currency entry counts as 0 coins.
    static std::int64_t Coins(const PlayerData& data) {
        const auto coins = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return coins ? coins->Amount() : 0;
    }

    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<WinStreakAudioController> sounds = std::make_shared<WinStreakAudioController>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::unique_ptr<RecordingFlight> flight = std::make_unique<RecordingFlight>();
};

TEST_F(WinStreakButtonListenersTest, TheMapAndInfoButtonsOpenTheLadderAndTheInfoOnTop) {
    // Each press is followed by a settle, so the popup stack has come to rest before its top is
    // read.
    OnNewButton<WinStreakMapButtonListener>()->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Top(), "Popup_WinStreak");
    OnNewButton<WinStreakScreenInfoButtonListener>()->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Top(), "Screen_WinStreak_Info");
    EXPECT_TRUE(rig.manager->IsPopupInStack(rig.manager->GetPopupWithGiveName("Popup_WinStreak")))
        << "opened additively";
    EXPECT_EQ(audio->played.size(), 2u) << "each plays the click sound";
}

TEST_F(WinStreakButtonListenersTest, AStepClaimWaitsForTheLadderThenGrantsBeforeItsFlight) {
    // Four wins pass the first step's total of 3 but not the second's of 5, so only index 0 can be
    // claimed.
    for (int i = 0; i < 4; ++i) Win();
    Open("Popup_WinStreak");
    auto* claim = OnNewButton<WinStreakStepClaimButtonListener>({1, 2, 0});
    claim->floatInOutController = engine::Ref<InOutController<ConsumableData>>(flight.get());
    claim->Init(0, schedule, sounds);

    claim->Button()->Press();
    EXPECT_EQ(Coins(*player), 0) << "not claimable while the ladder is still opening";
    EXPECT_FALSE(model->IsRewardClaimed(0));

    // Reports that the ladder has finished opening, which is what makes the same press count this
    // time.
    rules->OnPopupAnimationFinished();
    claim->Button()->Press();
    EXPECT_TRUE(model->IsRewardClaimed(0));
    EXPECT_EQ(Coins(*player), 10);
    ASSERT_EQ(flight->starts.size(), 1u);
    EXPECT_EQ(flight->starts[0].coins, 10);
    EXPECT_EQ(flight->starts[0].coinsInModelAtStart, 10) << "granted before the flight";
    EXPECT_FLOAT_EQ(flight->starts[0].position.x, 1.0f);
    // The button stands at height 2 and the flight starts at 2.5, half a unit above it.
    EXPECT_FLOAT_EQ(flight->starts[0].position.y, 2.5f);
    EXPECT_EQ(flight->starts[0].source, "");
    EXPECT_EQ(flight->starts[0].layerOrder, 20);
    EXPECT_FALSE(claim->gameObject()->activeSelf());
    EXPECT_EQ(Coins(*display), 0) << "the flight has not landed";

    // Popup_A is opened and closed above the ladder to show that the button reacts to its own
    // popup's closing and not to just any.
    Open("Popup_A");
    rig.manager->ClosePopup("Popup_A");
    rig.Settle();
    EXPECT_TRUE(flight->kills.empty()) << "another popup closing stops nothing";
    Close("Popup_WinStreak");
    ASSERT_EQ(flight->kills.size(), 1u);
    // The flight has to be stopped with the coroutine runner bound in the container.
    EXPECT_EQ(flight->kills[0], rig.runner);
    EXPECT_EQ(Coins(*player), 10) << "the reward is kept";
    EXPECT_EQ(Coins(*display), 10) << "the display copy is brought level with the model";
}

// As on the ladder: the button lives in the popup's window, which is destroyed before the
// closing is reported.
TEST_F(WinStreakButtonListenersTest, ClosingTheLadderStopsTheFlightOfAButtonInItsWindow) {
    // The claims pay 10 and 20 coins, so the expected total is 30.
    for (int i = 0; i < 6; ++i) Win();  // steps 3 and 5 reached
    Open("Popup_WinStreak");
    Popup* ladder = rig.manager->GetPopupWithGiveName("Popup_WinStreak");
    ASSERT_NE(ladder, nullptr);
    engine::GameObject* window = ladder->ObjectInScene.Get();
    ASSERT_NE(window, nullptr);
    std::vector<WinStreakStepClaimButtonListener*> claims;
    for (int step = 0; step < 2; ++step) {
        auto* claim = OnNewButton<WinStreakStepClaimButtonListener>();
        // Parenting the button to the window makes it go when the window is destroyed. Stopping
        // the flight therefore cannot depend on the button still being there.
        claim->transform()->SetParent(window->transform());
        claim->floatInOutController = engine::Ref<InOutController<ConsumableData>>(flight.get());
        claim->Init(step, schedule, sounds);
        claims.push_back(claim);
    }
    rules->OnPopupAnimationFinished();
    for (auto* claim : claims) claim->Button()->Press();
    // Each claim starts a flight of its own, so two have to be stopped on closing.
    ASSERT_EQ(flight->starts.size(), 2u);
    EXPECT_EQ(Coins(*player), 30);
    // Both rewards are in the model, but neither flight has landed, so the display copy still
    // shows 0.
    EXPECT_EQ(Coins(*display), 0);

    Close("Popup_WinStreak");
    EXPECT_EQ(rig.manager->GetPopupWithGiveName("Popup_WinStreak")->ObjectInScene.Get(), nullptr)
        << "the window went first";
    EXPECT_EQ(flight->kills.size(), 2u) << "each claim's flight is stopped";
    EXPECT_EQ(Coins(*player), 30);
    EXPECT_EQ(Coins(*display), 30) << "the display copy equals the model";

    // Closed again later, nothing is stopped twice.
    Open("Popup_WinStreak");
    Close("Popup_WinStreak");
    EXPECT_EQ(flight->kills.size(), 2u);
}

TEST_F(WinStreakButtonListenersTest, ClaimAllCanBePressedOnceAndSwapsTheLadderForTheRewards) {
    Open("Popup_WinStreak");
    auto* claimAll = OnNewButton<WinStreakClaimAllButtonListener>();
    // Forgets the opening of the ladder, so the list shows just what the presses opened.
    opened.clear();
    claimAll->Button()->Press();
    EXPECT_FALSE(claimAll->Button()->interactable());
    // The second press comes before the popups settle, as a quick double tap would. It must not
    // open the rewards screen again.
    claimAll->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Top(), "Screen_WinStreak_UnclaimedRewards");
    // The ladder leaves the stack here, unlike with the info screen, which opens on top of it.
    EXPECT_FALSE(rig.manager->IsPopupInStack(rig.manager->GetPopupWithGiveName("Popup_WinStreak")));
    EXPECT_EQ(opened, (std::vector<std::string>{"Screen_WinStreak_UnclaimedRewards"}));
}

TEST_F(WinStreakButtonListenersTest, TheUnclaimedButtonClosesTheScreenAndTheRunInOneClick) {
    for (int i = 0; i < 6; ++i) Win();  // steps 3 and 5 reached
    // Marks the run as finished, the state in which rewards left over are collected on this
    // screen.
    model->SetIsFinished(true);
    Open("Screen_WinStreak_UnclaimedRewards");
    auto* button = OnNewButton<WinStreakUnclaimedRewardButtonListener>({4, 4, 0});
    button->_inOutController = engine::Ref<InOutController<ConsumableData>>(flight.get());
    button->Button()->Press();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(Coins(*player), 30);
    EXPECT_TRUE(model->IsAllAvailableRewardsClaimed());
    // Both rewards, 10 and 20 coins, travel in one flight of 30, where the ladder's buttons start
    // one each.
    ASSERT_EQ(flight->starts.size(), 1u);
    EXPECT_EQ(flight->starts[0].coins, 30);
    EXPECT_EQ(flight->starts[0].coinsInModelAtStart, 30);
    // The button stands at (4, 4), so zeros here prove that its own position is not used.
    EXPECT_FLOAT_EQ(flight->starts[0].position.x, 0.0f) << "from the world origin";
    EXPECT_FLOAT_EQ(flight->starts[0].position.y, 0.0f);
    EXPECT_EQ(flight->starts[0].layerOrder, 20);
    rig.Settle();
    EXPECT_NE(Top(), "Screen_WinStreak_UnclaimedRewards");

    // A session controller built afresh decides from the model alone, so it shows whether the
    // click left a claim for the map to act on.
    auto session = std::make_shared<WinStreakSessionSequenceControllerNew>(
        rig.manager, rules, schedule, model, engine::Ref<MapButton>());
    EXPECT_FALSE(session->HasAction()) << "no claims pending afterwards";
    session->Dispose();
}

}  // namespace
}  // namespace pev
