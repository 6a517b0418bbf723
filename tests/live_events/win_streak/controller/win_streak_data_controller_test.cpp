/*
 * Checks how the schedule picks the open run and answers questions about its ladder. The
 * controller combines three inputs: the document from the initializer, the saved run in the model
 * and the clock. It evaluates them in its constructor and again in InitData and
 * InitSystemAfterFinishedOrCompleted, and may reset the saved run as a result. So a test first
 * prepares the document, model and time, then builds the controller and compares both its answers
 * and the model. The fixture's model and initializer are replaced to start over, which affects
 * only controllers made afterwards.
 */
#include "live_events/win_streak/controller/win_streak_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "live_events/win_streak/win_streak_test_support.h"

namespace pev {
namespace {

using test::Anchor;
using test::StepSpec;
using test::Unix;

// Seconds in a day, used to move a finish time by whole weeks.
constexpr std::int64_t kDay = 86'400;

class WinStreakDataControllerTest : public test::WinStreakDocumentFixture {
  protected:
    // The cache is written before the initializer starts, because starting is when the cached
    // document is picked up. A controller has to be made after this call to see the new
    // initializer.
    void UseDocument(const WinStreakData& document, int version = 1) {
        WriteCache(test::DocumentText(version, document));
        initializer = StartInitializer();
    }
    // The schedule is evaluated during construction, so the result can be checked as soon as this
    // returns.
    std::unique_ptr<WinStreakDataController> Make() {
        return std::make_unique<WinStreakDataController>(initializer, model, clock);
    }
    void At(const DateTime& utc) { clock->now = utc; }
    // A run set up for the first window of the week, as the walk leaves it.
    void SetUpRun(int progress) {
        model->GenerateDefault(3, Unix(Anchor().AddDays(3)), "first");
        model->SetActiveDaysList({{0, 3, "first"}, {4, 7, "second"}});
        // Day 7 is the finish of the last window. The saved list stays in use until then, so a
        // time inside this week does not replace it.
        model->SetDefaultAllDayListListFinishUnixSeconds(Unix(Anchor().AddDays(7)));
        model->SetSystemCycleCount(1);
        model->SetProgress(progress);
    }

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
};

TEST(WinStreakWeekAnchorTest, TheAnchorIsMondayEightOClockUtcOfTheMondayToSundayWeek) {
    struct Case {
        // The rows around midnight and 08:00 show two different borders. Monday 00:00 and 07:59
        // already belong to the new week, although its anchor is still ahead of them. Sunday
        // 23:59:59 still belongs to the Monday six days before, and one second later the anchor
        // jumps by 7 days.
        DateTime now;
        DateTime anchor;
    };
    const DateTime monday = Anchor();
    const std::vector<Case> cases = {
        {DateTime(2026, 12, 21, 7, 59, 0, DateTimeKind::Utc), monday},
        {DateTime(2026, 12, 21, 0, 0, 0, DateTimeKind::Utc), monday},
        {DateTime(2026, 12, 21, 8, 0, 0, DateTimeKind::Utc), monday},
        {DateTime(2026, 12, 24, 15, 30, 0, DateTimeKind::Utc), monday},
        {DateTime(2026, 12, 27, 23, 59, 59, DateTimeKind::Utc), monday},
        {DateTime(2026, 12, 28, 0, 0, 0, DateTimeKind::Utc), monday.AddDays(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(WinStreakDataController::WeekAnchor(c.now), c.anchor);
    }
}

TEST_F(WinStreakDataControllerTest, AWindowIncludesItsStartAndItsFinish) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}, {5}, {8, true}}));
    const DateTime monday = Anchor();
    struct Case {
        const char* name;
        DateTime now;
        // Empty when no run is expected to open.
        std::optional<std::string> run;
    };
    // The windows run from day 0 to day 3 and from day 4 to day 7, counted from Monday 08:00. Day
    // 3 is Thursday 08:00, and one second later the time falls into the gap that lasts until
    // Friday 08:00.
    const std::vector<Case> cases = {
        {"Monday 07:59, before the first window", monday.AddMinutes(-1), std::nullopt},
        {"Monday 08:00:00", monday, "first"},
        {"Sunday 23:59 lies in the week of the previous Monday",
         DateTime(2026, 12, 27, 23, 59, 0, DateTimeKind::Utc), "second"},
        {"exactly at the first window's finish", monday.AddDays(3), "first"},
        {"one second after it", monday.AddDays(3).AddSeconds(1), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model stands for a player who has never had a run, so an earlier row cannot
        // influence this one.
        model = std::make_shared<WinStreakDataModel>();
        At(c.now);
        auto controller = Make();
        EXPECT_EQ(controller->CanWinStreakSystemActive(), c.run.has_value());
        if (!c.run) {
            EXPECT_EQ(model->Key(), "null") << "no run was set up";
            continue;
        }
        EXPECT_EQ(controller->GetWinStreakEventName(), *c.run);
        EXPECT_EQ(model->DefaultEventName(), *c.run);
        EXPECT_EQ(model->Key(), "Default");
        // The first run ever set up counts as cycle 1.
        EXPECT_EQ(model->SystemCycleCount(), 1);
        // The first final step is at index 0, so the ladder has one step and needs one claim flag.
        EXPECT_EQ(*model->RewardClaimed(), std::vector<bool>(1, false))
            << "a first ladder ends at the first final step";
    }
}

TEST_F(WinStreakDataControllerTest, TheWalkDecidesFromTheSavedRun) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}, {5, true}, {8, true}}));
    const DateTime monday = Anchor();
    // Running has neither flag set, Completed means the top was reached, and RanOut means the run
    // ended without that.
    enum class Saved { Running, Completed, RanOut };
    struct Case {
        const char* name;
        Saved saved;
        bool allClaimed;
        std::int64_t runFinish;  // the saved run's finish
        int finalStepIndex;
        DateTime now;
        // expected
        std::optional<std::string> run;
        std::int64_t finish;
        // True when the walk is expected to replace the saved run with a new one.
        bool reset;
        int finalStepIndexAfter;
    };
    const std::int64_t firstFinish = Unix(monday.AddDays(3));
    const std::int64_t secondFinish = Unix(monday.AddDays(7));
    // All three steps are final, so index 0, 1 or 2 gives a ladder of 1, 2 or 3 steps. A completed
    // run raises the index by 1 when the next run is set up, and one that ran out lowers it by 1
    // but not below 0. Without a new run the index stays: between windows, 1 remains 1. The last
    // row lies inside the second window and still opens nothing, because an expired run that is
    // neither completed nor finished is not replaced.
    const std::vector<Case> cases = {
        {"completed with rewards left: open for its claims under the first window's name",
         Saved::Completed, false, firstFinish, 0, monday.AddDays(5), "first", firstFinish, false,
         0},
        {"completed and claimed inside its own window: no second run", Saved::Completed, true,
         firstFinish, 0, monday.AddDays(1), std::nullopt, 0, false, 0},
        {"completed and claimed: the next window opens a longer ladder", Saved::Completed, true,
         firstFinish, 0, monday.AddDays(5), "second", secondFinish, true, 1},
        {"completed and claimed: next week's first window", Saved::Completed, true, secondFinish, 1,
         monday.AddDays(8), "first", firstFinish + 7 * kDay, true, 2},
        {"ran out and claimed: a shorter ladder", Saved::RanOut, true, firstFinish, 2,
         monday.AddDays(5), "second", secondFinish, true, 1},
        {"ran out and claimed: never below 0", Saved::RanOut, true, firstFinish, 0,
         monday.AddDays(5), "second", secondFinish, true, 0},
        {"ran out and claimed, between windows", Saved::RanOut, true, firstFinish, 1,
         monday.AddDays(3).AddHours(2), std::nullopt, 0, false, 1},
        {"a running run goes on with its saved finish and name", Saved::Running, false, firstFinish,
         1, monday.AddDays(2), "first", firstFinish, false, 1},
        {"an expired running run stays open for its claims", Saved::Running, false, firstFinish, 1,
         monday.AddDays(5), "first", firstFinish, false, 1},
        {"an expired running run with nothing to claim opens nothing", Saved::Running, true,
         firstFinish, 1, monday.AddDays(5), std::nullopt, 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model = std::make_shared<WinStreakDataModel>();
        model->GenerateDefault(2, c.runFinish, "first");
        model->SetActiveDaysList({{0, 3, "first"}, {4, 7, "second"}});
        // Day 14 is later than any time in the table, so the saved windows are never exchanged and
        // the rows test the walk alone.
        model->SetDefaultAllDayListListFinishUnixSeconds(Unix(monday.AddDays(14)));
        model->SetFinalStepIndex(c.finalStepIndex);
        // Start values of 4 cycles and 2 wins make a reset visible: it gives 5 and 0, while a kept
        // run still shows 4 and 2.
        model->SetSystemCycleCount(4);
        model->SetProgress(2);
        model->SetIsCompleted(c.saved == Saved::Completed);
        model->SetIsFinished(c.saved == Saved::RanOut);
        // The walk goes by this flag and does not count rewards itself. Two wins reach no step
        // here, since the first needs 3, yet the run stays open while the flag is false.
        model->SetIsAllAvailableRewardsClaimed(c.allClaimed);
        At(c.now);

        auto controller = Make();
        EXPECT_EQ(controller->CanWinStreakSystemActive(), c.run.has_value());
        EXPECT_EQ(model->FinalStepIndex(), c.finalStepIndexAfter);
        EXPECT_EQ(model->SystemCycleCount(), c.reset ? 5 : 4);
        EXPECT_EQ(model->Progress(), c.reset ? 0 : 2);
        // Name and finish time are compared only when a run is open.
        if (!c.run) continue;
        EXPECT_EQ(controller->GetWinStreakEventName(), *c.run);
        EXPECT_EQ(controller->GetFinishTime(), c.finish);
        if (c.reset) {
            EXPECT_EQ(model->DefaultFinishUtcUnixSeconds(), c.finish);
            EXPECT_EQ(model->DefaultEventName(), *c.run);
            EXPECT_FALSE(model->IsCompleted() || model->IsFinished());
            // A new run needs one claim flag for each step of its ladder, whose length may have
            // just changed.
            EXPECT_EQ(model->RewardClaimed()->size(),
                      controller->GetWinStreakStepDataList().size());
        } else {
            // A run that goes on keeps its saved finish, even when that time has passed.
            EXPECT_EQ(model->DefaultFinishUtcUnixSeconds(), c.runFinish);
        }
    }
}

TEST_F(WinStreakDataControllerTest, TheSavedWindowsAreReplacedOnlyAfterTheLastWindowOfTheirWeek) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}}));
    const DateTime monday = Anchor();
    // A run of this week, taken when the windows were one long one.
    model->GenerateDefault(1, Unix(monday.AddDays(5)), "old");
    model->SetActiveDaysList({{0, 5, "old"}});
    model->SetDefaultAllDayListListFinishUnixSeconds(Unix(monday.AddDays(5)));
    model->SetIsCompleted(true);
    model->SetIsAllAvailableRewardsClaimed(true);

    // Day 4 is where the document's second window starts. Nothing opens because the saved list
    // still applies until day 5, and its only window is the one that the completed run belongs to.
    At(monday.AddDays(4));
    auto controller = Make();
    ASSERT_EQ(model->WinStreakActiveDaysList().size(), 1u);
    EXPECT_EQ(model->WinStreakActiveDaysList()[0].EventName, "old");
    EXPECT_FALSE(controller->CanWinStreakSystemActive()) << "inside the old window's own run";

    // One second past the saved list's last finish, the document's windows take over. Day 5 lies
    // in the second of them, so a new run opens in the same call.
    At(monday.AddDays(5).AddSeconds(1));
    controller->InitSystemAfterFinishedOrCompleted();
    EXPECT_EQ(model->WinStreakActiveDaysList(),
              (std::vector<WinStreakDataModel::WinStreakActiveDaysModel>{{0, 3, "first"},
                                                                         {4, 7, "second"}}));
    EXPECT_EQ(model->DefaultAllDayListListFinishUnixSeconds(), Unix(monday.AddDays(7)));
    EXPECT_TRUE(controller->CanWinStreakSystemActive());
    EXPECT_EQ(controller->GetWinStreakEventName(), "second");

    // A never set-up player takes the document's windows at once.
    model = std::make_shared<WinStreakDataModel>();
    At(monday.AddDays(1));
    auto fresh = Make();
    // With no saved run there is no old week to wait for.
    EXPECT_EQ(model->WinStreakActiveDaysList().size(), 2u);
    EXPECT_EQ(fresh->GetWinStreakEventName(), "first");
}

TEST_F(WinStreakDataControllerTest, ADamagedSavedWindowIsPassedOver) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}}));
    // Finished on day -4, which is the end of last week's first window. This week's first window
    // is therefore a new one for the player.
    model->GenerateDefault(1, Unix(Anchor().AddDays(-4)), "first");
    // The start lies two billion days before the anchor, which is more than five million years.
    // The walk has to log that window and go on to the next.
    model->SetActiveDaysList({{-2'000'000'000, 3, "broken"}, {0, 3, "first"}});
    // The saved list is valid until day 7, so on day 1 the damaged entry is really read and not
    // replaced from the document.
    model->SetDefaultAllDayListListFinishUnixSeconds(Unix(Anchor().AddDays(7)));
    model->SetIsFinished(true);
    model->SetIsAllAvailableRewardsClaimed(true);
    At(Anchor().AddDays(1));
    auto controller = Make();
    EXPECT_TRUE(controller->CanWinStreakSystemActive());
    EXPECT_EQ(controller->GetWinStreakEventName(), "first");
    EXPECT_TRUE(log.Contains("The saved win-streak window 'broken'"));
}

TEST_F(WinStreakDataControllerTest, TheLadderEndsAtTheFinalStepTheIndexNames) {
    // Final steps at index 2 and 4.
    UseDocument(test::MakeData(test::TwoWindows(), {{1}, {2}, {3, true}, {4}, {6, true}, {8}}));
    struct Case {
        // Counts final steps and not steps: 0 ends the ladder at the first final step, 1 at the
        // second.
        int finalStepIndex;
        std::size_t steps;
    };
    // Index 0 stops at step 2 and gives 3 steps, index 1 stops at step 4 and gives 5. Indexes 2
    // and 7 are past the last final step, so the ladder keeps its 6 steps.
    for (const Case c : {Case{0, 3}, Case{1, 5}, Case{2, 6}, Case{7, 6}}) {
        SCOPED_TRACE(c.finalStepIndex);
        model = std::make_shared<WinStreakDataModel>();
        // The saved run is still running on day 1, so it goes on and the index set next is used
        // unchanged.
        SetUpRun(0);
        model->SetFinalStepIndex(c.finalStepIndex);
        At(Anchor().AddDays(1));
        auto controller = Make();
        ASSERT_TRUE(controller->CanWinStreakSystemActive());
        const auto& ladder = controller->GetWinStreakStepDataList();
        ASSERT_EQ(ladder.size(), c.steps);
        EXPECT_EQ(controller->GetWinStreakData().WinStreakStepDataList.size(), c.steps);
        const int top = static_cast<int>(c.steps) - 1;
        // Addresses are compared because the top step must return its final reward from the ladder
        // itself, not a copy. The last step does so even when the document does not mark it as
        // final.
        EXPECT_EQ(&controller->GetConsumableRewards(top),
                  &ladder.back().ConsumableDataRewardsForFinalStep);
        EXPECT_EQ(controller->GetConsumableRewards(top).Item("VirtualCurrency")->Amount(),
                  1000 + top);
        // A final step below the top pays its normal reward.
        EXPECT_EQ(controller->GetConsumableRewards(2).Item("VirtualCurrency")->Amount(),
                  c.steps == 3 ? 1002 : 30);
    }
}

TEST_F(WinStreakDataControllerTest, TheLadderQueriesOnTotalsThreeFiveEight) {
    // No step is marked final, so the ladder runs to its end.
    UseDocument(test::MakeData(test::TwoWindows(), {{3}, {5}, {8}}));
    SetUpRun(0);
    At(Anchor().AddDays(1));
    auto controller = Make();
    ASSERT_TRUE(controller->CanWinStreakSystemActive());

    struct Case {
        int progress;
        // The highest total already reached, or 0 before the first step.
        int previous;
        // The number of steps reached, so at 3 wins it is 1 although the step itself has index 0.
        int reached;
        // The next total above the progress. Past the top there is none and the progress itself
        // comes back: 8 gives 8 and 12 gives 12.
        int next;
        // Start and end of the progress bar. An end of -1 means that no higher step is left.
        std::pair<int, int> bar;
        // True only at exactly 3, 5 or 8 wins, not for the counts between or above them.
        bool claimStep;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 3, {0, 3}, false}, {2, 0, 0, 3, {0, 3}, false},    {3, 3, 1, 5, {3, 5}, true},
        {4, 3, 1, 5, {3, 5}, false}, {5, 5, 2, 8, {5, 8}, true},     {7, 5, 2, 8, {5, 8}, false},
        {8, 8, 3, 8, {8, -1}, true}, {12, 8, 3, 12, {8, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(controller->GetPreviousTotalStreakCount(c.progress), c.previous);
        EXPECT_EQ(controller->GetPreviousClaimStepIndex(c.progress), c.reached);
        EXPECT_EQ(controller->GetNextTotalStreakCount(c.progress), c.next);
        EXPECT_EQ(controller->GetNearestStartEndFinishProgress(c.progress), c.bar);
        EXPECT_EQ(controller->IsProgressClaimStep(c.progress), c.claimStep);
    }
    EXPECT_EQ(controller->GetLastTotalStreakCount(), 8);

    model->SetRewardClaimed(
        std::make_shared<std::vector<bool>>(std::vector<bool>{true, false, false}));
    // Five wins reach indexes 0 and 1, and 0 is claimed, so 1 is the answer. Three wins reach only
    // the claimed index 0, which gives -1.
    EXPECT_EQ(controller->GetSmallestUnclaimedIndex(5), 1);
    EXPECT_EQ(controller->GetSmallestUnclaimedIndex(3), -1);
    // Only two flags for three steps, as can happen when the ladder has grown since the flags were
    // saved.
    model->SetRewardClaimed(std::make_shared<std::vector<bool>>(std::vector<bool>{true, true}));
    EXPECT_EQ(controller->GetSmallestUnclaimedIndex(5), -1);
    EXPECT_EQ(controller->GetSmallestUnclaimedIndex(8), 2) << "a flag beyond the list is unclaimed";

    // Everything reached and unclaimed, the top paying its final reward.
    model->SetRewardClaimed(
        std::make_shared<std::vector<bool>>(std::vector<bool>{true, false, false}));
    model->SetProgress(8);
    EXPECT_EQ(controller->GetAllUnclaimedRewardsCount(), 2);
    // Index 1 adds its normal 20 and index 2, as the top, its final 1002.
    EXPECT_EQ(controller->GetAllUnclaimedRewards().Item("VirtualCurrency")->Amount(), 20 + 1002);
    model->SetProgress(2);
    EXPECT_EQ(controller->GetAllUnclaimedRewardsCount(), 0);
    EXPECT_TRUE(controller->GetAllUnclaimedRewards().ConsumableItems.empty());
    // Valid indexes are 0 to 2; one past the end throws instead of giving an empty reward.
    EXPECT_THROW(controller->GetConsumableRewards(3), std::out_of_range);
}

TEST_F(WinStreakDataControllerTest, ANewerDocumentGivesTheNextSetUpItsLadder) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3}, {5}}));
    SetUpRun(5);
    // Both steps of the old ladder are claimed, so whatever is unclaimed later must come from the
    // new step.
    model->SetRewardClaimed(std::make_shared<std::vector<bool>>(std::vector<bool>{true, true}));
    At(Anchor().AddDays(1));
    auto controller = Make();
    ASSERT_EQ(controller->GetWinStreakStepDataList().size(), 2u);

    remote->values[WinStreakInitializer::kRemoteConfigKey] =
        test::DocumentText(2, test::MakeData(test::TwoWindows(), {{3}, {5}, {8}}));
    // Completing the fetch gives the initializer version 2, but the controller keeps its ladder
    // until it is told to evaluate again.
    remote->EndFetch(true);
    ASSERT_EQ(initializer->CurrentData()->Version(), 2);
    EXPECT_EQ(controller->GetWinStreakStepDataList().size(), 2u) << "the running ladder stays";

    controller->InitSystemAfterFinishedOrCompleted();
    EXPECT_EQ(controller->GetWinStreakStepDataList().size(), 3u);
    // Eight wins reach the third step, whose flag is the only one not set.
    model->SetProgress(8);
    EXPECT_EQ(controller->GetAllUnclaimedRewardsCount(), 1);
    EXPECT_EQ(controller->GetSmallestUnclaimedIndex(8), 2);
    // Claiming index 2 leaves a list of three flags and keeps the two earlier claims.
    model->SetRewardClaimed(2, true);
    EXPECT_EQ(*model->RewardClaimed(), (std::vector<bool>{true, true, true}));
}

TEST_F(WinStreakDataControllerTest, AClockOutsideTheYearsItTrustsOrThatThrowsKeepsTheFeatureOff) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}}));
    struct Case {
        const char* name;
        DateTime now;
        bool throws;
        const char* inner;
    };
    // The two dates are the nearest seconds outside the accepted years 2010 to 2077. The third row
    // fails while the time is being read.
    const std::vector<Case> cases = {
        {"2009", DateTime(2009, 12, 31, 23, 59, 59, DateTimeKind::Utc), false,
         "_dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception"},
        {"2078", DateTime(2078, 1, 1, 0, 0, 0, DateTimeKind::Utc), false,
         "_dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception"},
        {"a throwing clock", Anchor(), true, "the clock is broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the controller is built, because the exception is logged during
        // construction.
        log.Clear();
        model = std::make_shared<WinStreakDataModel>();
        At(c.now);
        clock->throws = c.throws;
        auto controller = Make();
        EXPECT_FALSE(controller->CanWinStreakSystemActive());
        EXPECT_EQ(model->Key(), "null");
        ASSERT_EQ(log.Count(engine::LogType::Exception), 1);
        const auto& entry = log.Entries().back();
        EXPECT_EQ(entry.type, engine::LogType::Exception);
        EXPECT_NE(entry.message.find(WinStreakDataController::kClockException), std::string::npos)
            << entry.message;
        EXPECT_NE(entry.message.find(c.inner), std::string::npos) << entry.message;
        // The year is expected in the message only when the clock returned a date; a clock that
        // throws gives none.
        if (!c.throws) {
            EXPECT_NE(entry.message.find(std::to_string(c.now.Year())), std::string::npos);
        }

        // The next evaluation on a sound clock opens the run.
        clock->throws = false;
        At(Anchor().AddDays(1));
        // The failed evaluation is not final: the same controller recovers when InitData runs
        // again.
        controller->InitData();
        EXPECT_TRUE(controller->CanWinStreakSystemActive());
    }
}

TEST_F(WinStreakDataControllerTest, DocumentsTheRulesCannotRunOpenNothing) {
    auto custom = test::MakeData(test::TwoWindows(), {{3, true}});
    custom.IsItCustomWinStreak = true;
    struct Case {
        const char* name;
        WinStreakData document;
        // Null means that the document is turned down without an error, as for a custom one.
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"custom", std::move(custom), nullptr});
    cases.push_back(
        {"no windows", test::MakeData({}, {{3, true}}), WinStreakDataController::kNoWindows});
    cases.push_back(
        {"no steps", test::MakeData(test::TwoWindows(), {}), WinStreakDataController::kNoLadder});
    // Each total must be greater than the one before, and the first is compared with 0. So 3 after
    // 3 fails at step 1, and 0 fails at step 0.
    cases.push_back({"totals not rising", test::MakeData(test::TwoWindows(), {{3}, {3}, {8}}),
                     "step 1 needs 3 wins after 3"});
    cases.push_back({"a first step of 0 wins", test::MakeData(test::TwoWindows(), {{0}, {3}}),
                     "step 0 needs 0 wins after 0"});
    // Day 1 lies inside the first window, so it is the document and not the time that keeps the
    // feature off.
    At(Anchor().AddDays(1));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDocument(c.document);
        model = std::make_shared<WinStreakDataModel>();
        // Cleared after the document is loaded, so that the error count covers only the
        // controller's own messages.
        log.Clear();
        auto controller = Make();
        // Together with the constructor, this makes three evaluations of the same document, and
        // they may log one error between them.
        controller->InitData();
        controller->InitSystemAfterFinishedOrCompleted();
        EXPECT_FALSE(controller->CanWinStreakSystemActive());
        EXPECT_EQ(model->Key(), "null");
        // Without a ladder the bar has neither start nor end, and both are given as -1.
        EXPECT_EQ(controller->GetNearestStartEndFinishProgress(0), std::make_pair(-1, -1));
        if (!c.error) {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
            continue;
        }
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "one error per document";
        EXPECT_TRUE(log.Contains(c.error)) << ::testing::PrintToString(log.Messages());
    }
}

TEST_F(WinStreakDataControllerTest, ADocumentTurnedCustomTakesTheOpenRunOffShow) {
    UseDocument(test::MakeData(test::TwoWindows(), {{3, true}}));
    At(Anchor().AddDays(1));
    auto controller = Make();
    ASSERT_TRUE(controller->CanWinStreakSystemActive());

    auto custom = test::MakeData(test::TwoWindows(), {{3, true}});
    custom.IsItCustomWinStreak = true;
    remote->values[WinStreakInitializer::kRemoteConfigKey] = test::DocumentText(2, custom);
    remote->EndFetch(true);
    // The new document takes effect on this evaluation. It hides the run without resetting the
    // model.
    controller->InitData();
    EXPECT_FALSE(controller->CanWinStreakSystemActive());
    EXPECT_EQ(model->SystemCycleCount(), 1) << "the saved run is left as it was";
}

TEST_F(WinStreakDataControllerTest, AnInitializerNotYetStartedHasNoDocument) {
    // Created but not started, so it has no document to offer. The controller must cope with that
    // and log its message.
    initializer =
        container->Instantiate<WinStreakInitializer>(PathData("ws", "WinStreak", "WinStreak"));
    auto controller = Make();
    EXPECT_FALSE(controller->CanWinStreakSystemActive());
    EXPECT_TRUE(log.ContainsExact(WinStreakDataController::kNoDocument));
}

}  // namespace
}  // namespace pev
