/*
 * Drives the win streak's map and session elements, which report their end through a frame task.
 * HasAction is checked first over a table of run states, then whole sequences are played by
 * starting the task, settling the rig and closing popups by name. A task stays pending while the
 * fly-in, the info screen or the ladder is up, and succeeds when the last of them is gone. The
 * elements, the rules and the schedule share one model and one clock, so a test sets its state
 * there before starting an element.
 */
#include "live_events/win_streak/win_streak_sequence_controllers_new.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "live_events/win_streak/win_streak_run_fixture.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

using test::Anchor;

// Windows Monday to Tuesday and Thursday to the next Monday, so a closed run can find no
// window open (Wednesday) and a new one later (Thursday).
class WinStreakSequenceElementsTest : public test::WinStreakRunFixture {
  public:
    // The steps are reached at progress 3, 5 and 8, so eight wins complete the run. The first
    // window ends one day after the anchor and the second opens on day 3.
    WinStreakSequenceElementsTest()
        : WinStreakRunFixture({{3}, {5}, {8, true}}, {{0, 1, "first"}, {3, 7, "second"}}) {
        auto* object = engine::GameObject::Create("WinStreakMapButton");
        button = object->AddComponent<test::FakeWinStreakFlyerButton>();
    }
    // This body runs before the base fixture is torn down, so the elements are disposed while the
    // manager, rules and model are still alive. An element that a test has already disposed gets a
    // second Dispose here, which it must tolerate.
    ~WinStreakSequenceElementsTest() override {
        for (auto& element : elements) element->Dispose();
    }
    // The list keeps a share of the element, so it lives to the end of the test and the destructor
    // can dispose it. T must derive from the list's base type.
    template <class T>
    std::shared_ptr<T> Make() {
        auto element = std::make_shared<T>(rig.manager, rules, schedule, model,
                                           engine::Ref<MapButton>(button));
        elements.push_back(element);
        return element;
    }
    // Sets the flags for the info screen and for the first ladder, so that only the state of the
    // run can still give an element something to do.
    void SeenBefore() {
        model->SetIsInfoPopupShown(true);
        model->SetIsPopupShownFirstTime(true);
    }

    test::FakeWinStreakFlyerButton* button = nullptr;
    std::vector<std::shared_ptr<WinStreakSequenceControllerBaseNew>> elements;
};

struct HasActionRow {
    // Also used as the test name's suffix, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* state;
    std::function<void(WinStreakSequenceElementsTest&)> setUp;
    bool map;
    bool session;
};

// GoogleTest finds this by argument lookup, so it has to stay in the row type's namespace. Without
// it a failure would print the row as raw bytes.
void PrintTo(const HasActionRow& row, std::ostream* out) {
    *out << row.state;
}

class WinStreakHasActionTest : public WinStreakSequenceElementsTest,
                               public ::testing::WithParamInterface<HasActionRow> {};

// Both elements are asked in the same state, the map first, so a map answer that changed the model
// could show up in the session's.
TEST_P(WinStreakHasActionTest, OverTheFiveConditions) {
    GetParam().setUp(*this);
    EXPECT_EQ(Make<WinStreakMapSequenceControllerNew>()->HasAction(), GetParam().map);
    EXPECT_EQ(Make<WinStreakSessionSequenceControllerNew>()->HasAction(), GetParam().session);
}

using T = WinStreakSequenceElementsTest;
INSTANTIATE_TEST_SUITE_P(
    States, WinStreakHasActionTest,
    ::testing::Values(HasActionRow{"BeforeTheFirstWin", [](T&) {}, false, false},
                      HasActionRow{"FirstWinInfoNeverShown", [](T& t) { t.Win(); }, true, true},
                      HasActionRow{"InfoSeenLadderDueAtProgress1",
                                   [](T& t) {
                                       t.Win();
                                       t.model->SetIsInfoPopupShown(true);
                                   },
                                   true, true},
                      HasActionRow{"InfoSeenLadderNotDueAtProgress2",
                                   [](T& t) {
                                       // The ladder flag is still unset here, yet nothing is due:
                                       // the first showing belongs to progress 1, and the second
                                       // win has passed it.
                                       t.Win();
                                       t.Win();
                                       t.model->SetIsInfoPopupShown(true);
                                   },
                                   false, false},
                      HasActionRow{"BothSeenRunGoing",
                                   [](T& t) {
                                       t.Win();
                                       t.SeenBefore();
                                   },
                                   false, false},
                      HasActionRow{"CompletedClaimsPending",
                                   [](T& t) {
                                       // Eight wins reach the last step at 8 with nothing claimed.
                                       // Offering those rewards is left to the session element.
                                       for (int i = 0; i < 8; ++i) t.Win();
                                       t.SeenBefore();
                                   },
                                   false, true},
                      HasActionRow{"CompletedAndFinishedInfoNeverShown",
                                   [](T& t) {
                                       // The info flag is unset as well, but a finished run takes
                                       // precedence and the map element stays quiet.
                                       for (int i = 0; i < 8; ++i) t.Win();
                                       t.model->SetIsFinished(true);
                                   },
                                   false, true},
                      HasActionRow{"ClaimedWindowOverStillShown",
                                   [](T& t) {
                                       t.Win();
                                       t.SeenBefore();
                                       // The clock moves to 25 hours after the anchor, one hour
                                       // past the end of the first window. The session element
                                       // still has to relay the button state.
                                       t.model->SetIsAllAvailableRewardsClaimed(true);
                                       t.clock->now = Anchor().AddDays(1).AddHours(1);
                                   },
                                   false, true},
                      HasActionRow{"ClosedClaimedNoWindowOpen",
                                   [](T& t) {
                                       for (int i = 0; i < 8; ++i) t.Win();
                                       t.SeenBefore();
                                       // Day 2 lies between the windows, so the claim closes the
                                       // run with no successor open. The map element then has an
                                       // action without any popup, which is to evaluate the
                                       // schedule again.
                                       t.clock->now = Anchor().AddDays(2);
                                       t.rules->ClaimAllRewards(
                                           t.schedule->GetAllUnclaimedRewards());
                                   },
                                   true, false}),
    [](const ::testing::TestParamInfo<HasActionRow>& info) {
        return std::string(info.param.state);
    });

// The element holds the map run until the ladder has closed, so no later step's popup (a map
// tutorial's) opens over the info screen or the ladder.
TEST_F(WinStreakSequenceElementsTest, FirstWinOnTheMapFliesInThenHoldsThroughInfoAndLadder) {
    Win();
    auto element = Make<WinStreakMapSequenceControllerNew>();
    // Drops whatever the win itself opened, so the final comparison sees the element's own popups
    // only.
    opened.clear();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(button->requests, 1);
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending) << "the fly-in holds it";
    EXPECT_TRUE(opened.empty());

    button->EndFlyIn();
    rig.Settle();
    EXPECT_EQ(Top(), "Screen_WinStreak_Info");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending) << "the info screen holds it";
    // Both flags are set while only the info screen is open. The ladder's flag therefore does not
    // prove that the ladder has been on screen.
    EXPECT_TRUE(model->IsInfoPopupShown());
    EXPECT_TRUE(model->IsPopupShownFirstTime());

    button->EndFlyIn();  // a late second answer of the fly-in ends nothing
    rig.Settle();
    Close("Screen_WinStreak_Info");
    EXPECT_EQ(Top(), "Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending) << "the ladder holds it";
    Close("Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    // The exact list also shows that the repeated fly-in answer opened nothing twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"Screen_WinStreak_Info", "Popup_WinStreak"}));
}

// With the info screen already seen, the end of the fly-in leads straight to the ladder, and the
// task's end depends on that popup alone.
TEST_F(WinStreakSequenceElementsTest, TheLadderAloneHoldsTheElementUntilItCloses) {
    Win();
    model->SetIsInfoPopupShown(true);
    auto element = Make<WinStreakMapSequenceControllerNew>();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    button->EndFlyIn();
    rig.Settle();
    EXPECT_EQ(Top(), "Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending);
    Close("Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
}

// The map scene goes while the button flies in (a quit, a level started): the element ends
// with it and opens nothing.
TEST_F(WinStreakSequenceElementsTest, AVisitEndedDuringTheFlyInEndsTheElementAndOpensNothing) {
    Win();
    auto element = Make<WinStreakMapSequenceControllerNew>();
    opened.clear();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    ASSERT_EQ(task.Status(), tasks::FrameTaskStatus::Pending);
    // Dispose finishes the pending task at once and as succeeded, with no settling needed, so
    // whoever awaits it can go on.
    element->Dispose();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    // The button may still answer after the element is gone. That answer must open nothing and
    // leave the info flag unset.
    button->EndFlyIn();
    rig.Settle();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(model->IsInfoPopupShown()) << "still due at the next visit";
}

TEST_F(WinStreakSequenceElementsTest, ALadderOpenedByHandInThisVisitSkipsTheFlyIn) {
    Win();
    model->SetIsInfoPopupShown(true);
    auto element = Make<WinStreakMapSequenceControllerNew>();
    // The element already exists when the ladder is opened by hand. That opening suppresses the
    // fly-in but does not count as the first showing, so the element still opens the ladder
    // itself.
    rig.manager->OpenPopup("Popup_WinStreak");
    rig.Settle();
    Close("Popup_WinStreak");
    opened.clear();

    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(button->requests, 0);
    EXPECT_EQ(Top(), "Popup_WinStreak") << "the first-win ladder is still due";
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending);
    Close("Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
}

TEST_F(WinStreakSequenceElementsTest, AClosedClaimedRunGivesWayToTheNextWindowWithoutAPopup) {
    for (int i = 0; i < 8; ++i) Win();
    SeenBefore();
    clock->now = Anchor().AddDays(2);
    rules->ClaimAllRewards(schedule->GetAllUnclaimedRewards());
    // Pins the starting point: without an inactive system here, the later check that it is active
    // would prove nothing.
    ASSERT_FALSE(schedule->CanWinStreakSystemActive());

    clock->now = Anchor().AddDays(3).AddHours(1);
    // EndFlyIn is not called in this test, so the task has to succeed without waiting for a fly-in
    // to end.
    button->answer = false;
    auto element = Make<WinStreakMapSequenceControllerNew>();
    opened.clear();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_TRUE(schedule->CanWinStreakSystemActive()) << "the schedule was evaluated again";
    EXPECT_TRUE(opened.empty());
}

TEST_F(WinStreakSequenceElementsTest, SessionShowsInfoThenLadderAndEndsWhenTheLadderCloses) {
    Win();
    auto element = Make<WinStreakSessionSequenceControllerNew>();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(button->requests, 0) << "no fly-in at app start";
    EXPECT_EQ(Top(), "Screen_WinStreak_Info");
    Close("Screen_WinStreak_Info");
    EXPECT_EQ(Top(), "Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending);
    // Opened on top of the ladder. Its closing must not be taken for the ladder's, so the element
    // has to compare which popup closed.
    rig.manager->OpenPopupAdditively("Popup_A");
    rig.Settle();
    Close("Popup_A");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending) << "another popup is ignored";
    Close("Popup_WinStreak");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
}

TEST_F(WinStreakSequenceElementsTest, SessionOffersTheUnclaimedRewardsOfAFinishedRun) {
    // Four wins pass the step at 3 but not the one at 5, which leaves exactly one unclaimed reward
    // to offer.
    for (int i = 0; i < 4; ++i) Win();
    SeenBefore();
    model->SetIsFinished(true);
    auto element = Make<WinStreakSessionSequenceControllerNew>();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(Top(), "Screen_WinStreak_UnclaimedRewards");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending);
    Close("Screen_WinStreak_UnclaimedRewards");
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
}

TEST_F(WinStreakSequenceElementsTest, SessionRelaysTheButtonStateForAClaimedRunWhoseTimeIsOver) {
    Win();
    SeenBefore();
    model->SetIsAllAvailableRewardsClaimed(true);
    clock->now = Anchor().AddDays(1).AddHours(1);
    // Declared before the subscription, whose callback captures it by reference, so the counter
    // outlives the subscription.
    int relayed = 0;
    auto relay =
        rules->OnSequenceControlWinStreakMapButtonStateAction.Subscribe([&] { ++relayed; });
    auto element = Make<WinStreakSessionSequenceControllerNew>();
    opened.clear();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(relayed, 1);
    // The relay is all this state needs: the task ends without a popup having been opened or
    // closed.
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace pev
