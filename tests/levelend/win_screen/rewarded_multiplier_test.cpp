// The win screen's multiplier bar: the slots, the swinging arrow, the watch button and its
// grant, in both editions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "levelend/win_screen/rewarded_multiplier.h"
#include "platform/engine/ui/text.h"
#include "startup/ads/rewarded_button_controller.h"
#include "win_screen_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Walks both sides of the zone borders. A border value belongs to the higher slot: 0.10 is already
// slot 1 and 0.33 already slot 2. Positions slightly outside 0 to 1 occur when the arrow
// overshoots, and they map to the nearest end slot.
TEST(RewardedMultiplierZonesTest, TheArrowPositionPicksTheSlotByTheZoneTable) {
    struct Case {
        float position;
        int slot;
    };
    test::LogCapture log;
    for (const Case c :
         {Case{0.095f, 0}, Case{0.10f, 1}, Case{0.329f, 1}, Case{0.33f, 2}, Case{0.68f, 3},
          Case{0.905f, 3}, Case{0.91f, 4}, Case{1.02f, 4}, Case{-0.01f, 0}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(RewardedMultiplierControllerBase::SlotIndexAt(c.position), c.slot);
    }
    // Confirms that overshoot is not treated as an error, and makes the count of 1 below
    // attributable to the NaN alone.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // NaN compares false with any bound, so no zone can match it. The lookup then falls back to
    // slot 0 and logs an error.
    EXPECT_EQ(RewardedMultiplierControllerBase::SlotIndexAt(std::nanf("")), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(
        "Arrow position cannot calculated return first value Arrow last position value :"));
}

// Only type 2 means the bar. The answer is fixed when the manager is built, so a settings change
// in the middle of a visit can't switch modes.
TEST(GameWinRewardedManagerTest, TheModeIsDecidedOnceFromTheEntrySeenAtConstruction) {
    struct Case {
        int type;
        bool bar;
    };
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{3, false}}) {
        SCOPED_TRACE(c.type);
        auto settings = std::make_shared<test::TestRewardedSettings>();
        settings->entry.GameWinRewardedType = c.type;
        GameWinRewardedManager manager(settings);
        // Sets the entry to a value that would give the opposite answer, so a manager that read
        // the settings again would be caught.
        settings->entry.GameWinRewardedType = c.bar ? 1 : 2;
        EXPECT_EQ(manager.IsBarMultiplierRewarded(), c.bar);
    }
    // Missing settings are accepted and count as "no bar".
    GameWinRewardedManager none(nullptr);
    EXPECT_FALSE(none.IsBarMultiplierRewarded());

    // SendEvents reaches subscribers only, with what it was given.
    none.SendEvents("x", ConsumableData{}, EventListsData{});
    std::vector<std::string> heard;
    auto sub = none.OnGameWinRewardedSuccess().Subscribe(
        [&](const std::string& source, const ConsumableData& data, const EventListsData& lists) {
            // Packs the source, the data and the number of double parameters into one string. The
            // single "Multiplier" entry added below makes it end in ":1".
            heard.push_back(source + ":" + data.ToString() + ":" +
                            std::to_string(lists.DoubleParameters->size()));
        });
    EventListsData lists;
    lists.DoubleParameters->emplace_back("Multiplier", 3.0);
    none.SendEvents("LevelWin_Rewarded", ConsumableData{ConsumableItem("CollectablePoint1", 3)},
                    lists);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].starts_with("LevelWin_Rewarded:")) << heard[0];
    EXPECT_TRUE(heard[0].ends_with(":1")) << heard[0];
}

// The multiplier bar as the win screen holds it: an arrow on a path from (-100, 0) over
// (0, 100) to (100, 0), five slots, the watch button with its label.
template <class Controller, class Slot, class Button>
class MultiplierBar {
  public:
    // Builds the bar under a root that Show() activates later, so that references can be filled in
    // before the components start. The rig is kept by reference and must outlive the bar.
    explicit MultiplierBar(test::WinScreenRig& rig, float duration = 0.5f) : rig_(rig) {
        root = test::WinScreenRig::NewObject("Bar");
        arrow = GameObject::CreateUI("Arrow", root->transform());
        // Creates the three control points of the arrow's curve. The arrow doesn't pass through
        // the center point, which only pulls the path upwards.
        const auto point = [&](const char* name, engine::Vector3 at) {
            auto* go = GameObject::CreateUI(name, root->transform());
            go->transform()->SetLocalPosition(at);
            return engine::Ref<engine::Transform>(go->transform());
        };
        auto* watch = GameObject::CreateUI("Watch", root->transform());
        watchButton = watch->AddComponent<engine::Button>();
        label = GameObject::CreateUI("Label", watch->transform())->AddComponent<engine::Text>();
        for (int i = 0; i < 5; ++i) {
            auto* go = GameObject::CreateUI("Slot" + std::to_string(i), root->transform());
            auto* slot = rig.Add<Slot>(*go);
            slot->_tmpText = go->AddComponent<engine::Text>();
            slots.push_back(slot);
        }
        controller = rig.Add<Controller>(*root);
        controller->_rewardedArrow = arrow;
        controller->startPos = point("Start", {-100, 0, 0});
        controller->centerPos = point("Center", {0, 100, 0});
        controller->endPos = point("End", {100, 0, 0});
        // The order in this list is the slot index. It ties together the zone under the arrow, the
        // remote value and the label, so it has to match the creation order.
        for (auto* slot : slots) controller->RewardedMultiplierContainers.emplace_back(slot);
        controller->coinMultipyButtonText = label;
        controller->duration = duration;
        // The ad controller and the multiplier button sit on the same object as the watch button,
        // so hiding that object hides the whole offer.
        adButton = rig.Add<RewardedButtonController>(*watch);
        adButton->button = watchButton;
        button = rig.Add<Button>(*watch);
        button->_rewardedMultiplierController = controller;
        button->rewardedButtonController = adButton;
    }
    // The zero-length frame lets start-up work run without moving the arrow. The first timed frame
    // in a test is then measured from position 0.
    void Show() {
        root->SetActive(true);
        rig_.world.RunFrame(0.0);
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (auto* slot : slots) labels.push_back(slot->_tmpText->text());
        return labels;
    }

    // Raw pointers into the scene; the bar uses these objects but does not delete them.
    GameObject* root;
    GameObject* arrow;
    engine::Button* watchButton;
    engine::Text* label;
    std::vector<Slot*> slots;
    Controller* controller;
    RewardedButtonController* adButton;
    Button* button;

  private:
    test::WinScreenRig& rig_;
};

using StarBar =
    MultiplierBar<RewardedMultiplierControllerVared3A, RewardedMultiplierContainerVared3A,
                  RewardedAdGameWinMultiplierButtonVared3A>;
using CoinBar = MultiplierBar<RewardedMultiplierController, RewardedMultiplierContainer,
                              RewardedAdGameWinMultiplierButton>;

// Runs the star edition in bar mode, with 2 stars already won in the level, and records success
// events and star signals.
class RewardedMultiplierTest : public ::testing::Test {
  protected:
    RewardedMultiplierTest() {
        rig.settings->entry.GameWinRewardedType = 2;
        // The bar member has already been constructed when this body runs, so the slots must pick
        // up these values when shown and not when built.
        rig.settings->entry.RewardedMultiplies = {1, 2, 3, 2, 1};
        // The 2 stars are in the level's rewards only. This lets the tests tell the saved balance,
        // which starts at 0, from the total shown as won.
        rig.rewards->Add(ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, 2)});
        manager = rig.container->Resolve<GameWinRewardedManager>();
        successes = manager->OnGameWinRewardedSuccess().Subscribe(
            [this](const std::string& source, const ConsumableData&, const EventListsData& lists) {
                sources.push_back(source);
                parameters.push_back(lists);
            });
        starSignals = rig.bus->Subscribe<PevSignalStarRewardedSuccess>(
            [this](const PevSignalStarRewardedSuccess&) { ++starRewarded; });
    }
    void Tap() { bar.watchButton->Press(); }

    // Must be declared before bar, whose initializer takes it by reference; members are
    // constructed in declaration order and destroyed in reverse.
    test::WinScreenRig rig;
    std::shared_ptr<GameWinRewardedManager> manager;
    StarBar bar{rig};
    std::vector<std::string> sources;
    std::vector<EventListsData> parameters;
    int starRewarded = 0;
    Subscription successes;
    Subscription starSignals;
};

// Covers the label format of both editions: "+" for stars, "x" for coins, with a fraction shown
// only when there is one (x2.5, but x2).
TEST_F(RewardedMultiplierTest, TheSlotsShowTheRemoteValuesBeforeTheFirstFrame) {
    bar.Show();
    EXPECT_EQ(bar.Labels(), (std::vector<std::string>{"+1", "+2", "+3", "+2", "+1"}));
    EXPECT_EQ(bar.slots[2]->Multiplier(), 3.0f);

    // A separate rig, so the coin bar gets its own container and settings and doesn't disturb the
    // fixture's bar.
    test::WinScreenRig coinRig;
    coinRig.settings->entry.RewardedMultiplies = {1, 2, 2.5f, 2, 1};
    CoinBar coins(coinRig);
    coins.Show();
    EXPECT_EQ(coins.Labels(), (std::vector<std::string>{"x1", "x2", "x2.5", "x2", "x1"}));
    EXPECT_EQ(coins.slots[2]->Mulitplier(), 2.5f);
}

// The position runs from 0 to 1 and back. The arrow follows a quadratic curve through the three
// points: at 0.25, x is 0.5625 * -100 + 0.0625 * 100 = -50 and y is 2 * 0.75 * 0.25 * 100 = 37.5.
// The tilt falls evenly from 51 to -51 degrees, so it is 25.5 there.
TEST_F(RewardedMultiplierTest, TheArrowSwingsAlongItsCurveAndTicksAtEachEnd) {
    bar.Show();
    struct Sample {
        float position;
        float x;
        float y;
        float angle;
        // A running total and not a count per frame: it becomes 1 at the far end and 2 when the
        // arrow is back at the start.
        int ticks;
    };
    // One frame of 0.125 s is a quarter sweep of the 0.5 s path.
    const std::vector<Sample> samples = {
        {0.25f, -50, 37.5f, 25.5f, 0}, {0.5f, 0, 50, 0, 0},           {0.75f, 50, 37.5f, -25.5f, 0},
        {1.0f, 100, 0, -51, 1},        {0.75f, 50, 37.5f, -25.5f, 1}, {0.5f, 0, 50, 0, 1},
        {0.25f, -50, 37.5f, 25.5f, 1}, {0.0f, -100, 0, 51, 2},        {0.25f, -50, 37.5f, 25.5f, 2},
    };
    const auto tick = std::string("UISounds/multiplierArrowTick");
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        rig.world.RunFrame(0.125);
        const Sample& s = samples[i];
        EXPECT_FLOAT_EQ(bar.controller->ArrowPosValue(), s.position);
        const auto at = bar.arrow->transform()->localPosition();
        EXPECT_NEAR(at.x, s.x, 1e-3);
        EXPECT_NEAR(at.y, s.y, 1e-3);
        float angle = bar.arrow->transform()->localEulerAngles().z;
        // Euler angles are read back from 0 to 360, so a tilt of -25.5 arrives as 334.5 and has to
        // be brought back to a signed value before comparing.
        if (angle > 180.0f) angle -= 360.0f;
        EXPECT_NEAR(angle, s.angle, 1e-2);
        EXPECT_EQ(std::count(rig.audio->played.begin(), rig.audio->played.end(), tick), s.ticks);
    }
    // The label follows the slot under the arrow: 0.25 is slot 1 (+2).
    EXPECT_EQ(bar.label->text(), "+2");
}

TEST_F(RewardedMultiplierTest, AnOvershootPastTheEndsKeepsTheEndAngle) {
    bar.Show();
    rig.world.RunFrame(0.3);
    rig.world.RunFrame(0.3);  // t = 0.6: beyond the end
    EXPECT_NEAR(bar.controller->ArrowPosValue(), 1.2f, 1e-5);
    float angle = bar.arrow->transform()->localEulerAngles().z;
    if (angle > 180.0f) angle -= 360.0f;
    EXPECT_NEAR(angle, -51.0f, 1e-2);
    // The arrow has turned round by now: 0.6 - 0.3 = 0.3, and the next 0.35 takes it to -0.05, a
    // little before the start.
    rig.world.RunFrame(0.3);
    rig.world.RunFrame(0.35);  // t = -0.05: before the start
    EXPECT_LT(bar.controller->ArrowPosValue(), 0.0f);
    angle = bar.arrow->transform()->localEulerAngles().z;
    if (angle > 180.0f) angle -= 360.0f;
    EXPECT_NEAR(angle, 51.0f, 1e-2);
}

// Follows one tap through to the grant: the arrow stops, the ad is shown, the stars are saved, and
// then the event and the star signal go out. The test ad finishes inside the tap, so the results
// are checked without running a frame.
TEST_F(RewardedMultiplierTest, AWatchedAdInTheMiddleZoneGrantsItsStarsOnce) {
    rig.ads->SetRewardedReady(true);
    bar.Show();
    rig.world.RunFrame(0.125);
    rig.world.RunFrame(0.125);  // 0.5: the middle slot, +3
    Tap();
    EXPECT_FALSE(bar.watchButton->gameObject()->activeSelf()) << "the watch button hides";
    EXPECT_FALSE(bar.watchButton->interactable());
    EXPECT_FALSE(bar.controller->canPlay);
    // Only the bonus of 3 is saved here. The 2 stars won in the level are in the reward set, not
    // in the saved balance, which is why the two numbers differ.
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 3);
    EXPECT_EQ(rig.Rewarded(ConsumableNames::CollectablePoint1), 5) << "2 won + 3 bonus";
    EXPECT_EQ(sources, std::vector<std::string>{"LevelWin_Rewarded"});
    ASSERT_EQ(parameters.size(), 1u);
    // The multiplier travels as a double parameter; the other two lists are sent empty but
    // present.
    EXPECT_TRUE(parameters[0].Parameters->empty());
    EXPECT_TRUE(parameters[0].LongParameters->empty());
    ASSERT_EQ(parameters[0].DoubleParameters->size(), 1u);
    EXPECT_EQ(parameters[0].DoubleParameters->at(0).first, "Multiplier");
    EXPECT_DOUBLE_EQ(parameters[0].DoubleParameters->at(0).second, 3.0);
    EXPECT_EQ(starRewarded, 1);
    EXPECT_EQ(rig.ads->RewardedShows(), std::vector<std::string>{"LevelWin"});
    EXPECT_TRUE(rig.log.Contains("Rewarded multiplier 3"));
    EXPECT_TRUE(rig.log.Contains("GameWin Video Rewarded Coin | Transaction successful"));

    // The arrow's routine ends on its next frame and keeps the stopped multiplier.
    rig.world.RunFrame(0.125);
    EXPECT_TRUE(rig.log.Contains("Arrow final pos multiplier "));
    // More frames after the routine has ended must not grant a second time.
    rig.world.RunFrames(5);
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 3);
}

// The tap stops the arrow and disables the button before it is known whether an ad can be shown.
// Without one the player gets no second try, and the button stays visible, unlike after a watched
// ad.
TEST_F(RewardedMultiplierTest, ATapWithoutAReadyAdStopsTheArrowForGoodAndGrantsNothing) {
    bar.Show();
    rig.world.RunFrame(0.125);
    Tap();
    // One more frame lets the arrow's routine notice the stop, so the position read next is the
    // final one.
    rig.world.RunFrame(0.125);
    const float stoppedAt = bar.controller->ArrowPosValue();
    rig.world.RunFrames(10);
    EXPECT_EQ(bar.controller->ArrowPosValue(), stoppedAt);
    EXPECT_FALSE(bar.watchButton->interactable());
    Tap();  // not interactable: nothing
    EXPECT_TRUE(rig.ads->RewardedShows().empty());
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 0);
    EXPECT_EQ(rig.Rewarded(ConsumableNames::CollectablePoint1), 2);
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(starRewarded, 0);
    EXPECT_TRUE(bar.watchButton->gameObject()->activeSelf());
}

// The ad is ready and is shown but ends in failure. This is a different path from a missing ad,
// though neither grants anything.
TEST_F(RewardedMultiplierTest, AFailedAdOnlyLogs) {
    rig.ads->SetRewardedReady(true);
    rig.ads->SetRewardedOutcome(test::TestAds::RewardedOutcome::Fail);
    bar.Show();
    rig.world.RunFrame(0.125);
    Tap();
    EXPECT_TRUE(rig.log.Contains("GameWin Video Rewarded Coin | Fail."));
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 0);
    EXPECT_TRUE(sources.empty());
}

// The grant works as a transaction: if the saved balance can't take the change, the reward set
// stays as it was too, and neither the event nor the signal is sent.
TEST(RewardedMultiplierGrantTest, ARefusedTransactionChangesNeitherSetAndSendsNothing) {
    test::WinScreenRig rig;
    // A negative slot is a bad remote value: the grant would leave the balance negative.
    rig.settings->entry.RewardedMultiplies = {-1, -1, -1, -1, -1};
    rig.rewards->Add(ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, 2)});
    rig.ads->SetRewardedReady(true);
    int heard = 0;
    auto sub =
        rig.container->Resolve<GameWinRewardedManager>()->OnGameWinRewardedSuccess().Subscribe(
            [&](const std::string&, const ConsumableData&, const EventListsData&) { ++heard; });
    int stars = 0;
    auto star = rig.bus->Subscribe<PevSignalStarRewardedSuccess>(
        [&](const PevSignalStarRewardedSuccess&) { ++stars; });
    StarBar bar(rig);
    bar.Show();
    rig.world.RunFrame(0.125);
    bar.watchButton->Press();
    EXPECT_TRUE(rig.log.Contains("GameWin Video Rewarded Coin | Transaction failed."));
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 0);
    // Still the 2 stars from the level. A value of 1 here would mean that only half of the
    // transaction had been undone.
    EXPECT_EQ(rig.Rewarded(ConsumableNames::CollectablePoint1), 2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(stars, 0);
}

// Stars are whole, so 2.5 is cut to 2 both on the button and in the grant. The slot itself still
// shows the exact remote value.
TEST(RewardedMultiplierGrantTest, AHalfValueShowsWholeOnTheButtonAndGrantsTheWholePart) {
    test::WinScreenRig rig;
    rig.settings->entry.RewardedMultiplies = {1, 2, 2.5f, 2, 1};
    rig.ads->SetRewardedReady(true);
    StarBar bar(rig);
    bar.Show();
    rig.world.RunFrame(0.125);
    rig.world.RunFrame(0.125);
    EXPECT_EQ(bar.Labels()[2], "+2.5");
    EXPECT_EQ(bar.label->text(), "+2");
    bar.watchButton->Press();
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 2);
}

// Two values for five slots: the first two are filled in order, the other three stay at 0, and the
// shortage is logged once rather than once per empty slot.
TEST(RewardedMultiplierGrantTest, AShortRemoteListFillsWhatItHasAndTheRestGrantZero) {
    test::WinScreenRig rig;
    rig.settings->entry.RewardedMultiplies = {4, 5};
    rig.ads->SetRewardedReady(true);
    StarBar bar(rig);
    bar.Show();
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(rig.log.Contains("5 multiplier slots but only 2 remote values"));
    EXPECT_EQ(bar.Labels(), (std::vector<std::string>{"+4", "+5", "+0", "+0", "+0"}));
    rig.world.RunFrame(0.125);
    rig.world.RunFrame(0.125);  // the middle slot has no value
    // Index 2 has no remote value, so the tap goes through with a bonus of 0 and must neither
    // throw nor change the balance.
    bar.watchButton->Press();
    EXPECT_EQ(rig.Saved(ConsumableNames::CollectablePoint1), 0);
    EXPECT_EQ(rig.log.Count(engine::LogType::Exception), 0);
}

// Here the multiplier applies to the coins won in the level instead of being a bonus of its own.
// The result is cut to a whole number: 2.5 * 25 = 62.5 becomes 62.
TEST(RewardedMultiplierGrantTest, TheCoinEditionMultipliesTheWonCoins) {
    test::WinScreenRig rig;
    rig.settings->entry.RewardedMultiplies = {1, 2, 2.5f, 2, 1};
    rig.rewards->Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 25)});
    rig.ads->SetRewardedReady(true);
    std::vector<std::string> sources;
    auto sub =
        rig.container->Resolve<GameWinRewardedManager>()->OnGameWinRewardedSuccess().Subscribe(
            [&](const std::string& source, const ConsumableData&, const EventListsData&) {
                sources.push_back(source);
            });
    int stars = 0;
    auto star = rig.bus->Subscribe<PevSignalStarRewardedSuccess>(
        [&](const PevSignalStarRewardedSuccess&) { ++stars; });
    CoinBar bar(rig);
    bar.Show();
    rig.world.RunFrame(0.125);
    rig.world.RunFrame(0.125);  // x2.5
    // The button shows the multiplied total, not the multiplier as in the star edition.
    EXPECT_EQ(bar.label->text(), "62") << "trunc(2.5 x 25)";
    bar.watchButton->Press();
    // Only the difference is granted, because the 25 coins are already counted as won. Granting
    // the full 62 would bring the reward set to 87.
    EXPECT_EQ(rig.Saved(ConsumableNames::VirtualCurrency), 37) << "62 - 25";
    EXPECT_EQ(rig.Rewarded(ConsumableNames::VirtualCurrency), 62);
    EXPECT_EQ(sources, std::vector<std::string>{"LevelWin_Rewarded"});
    EXPECT_EQ(stars, 0) << "the coin edition tells no star bar";
}

}  // namespace
}  // namespace pev
