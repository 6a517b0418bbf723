/*
 * Drives the win streak rules through whole runs and checks progress, lives, claims and the change
 * from one run to the next. The fixture wires a schedule, run model and player data to a fake
 * clock, so a test moves time by setting clock->now and moves the run by adding level results or
 * firing a quit signal. Results reach the rules through the shared LevelResultDataModel, the rules
 * change the shared WinStreakDataModel, and two subscriptions record what they report. The rules
 * are constructed near the end of the constructor, from objects prepared before them.
 */
#include "live_events/win_streak/controller/win_streak_system_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {
namespace {

using test::Anchor;
using test::Unix;

// One run of the week's first window (Monday to Thursday 08:00) on the ladder 3, 5, 8, with
// the rules wired as the container wires them.
class WinStreakSystemControllerTest : public test::WinStreakDocumentFixture {
  protected:
    WinStreakSystemControllerTest() {
        // The cached document has to be on disk before StartInitializer, since the schedule below
        // takes its windows and ladder from the initializer.
        WriteCache(
            test::DocumentText(1, test::MakeData(test::TwoWindows(), {{3}, {5}, {8, true}})));
        initializer = StartInitializer();
        // One hour past the anchor lies inside the first window, so the run named "first" can
        // open.
        clock->now = Anchor().AddHours(1);
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        bus->DeclareSignal<SignalLevelQuit>();
        // The feature opens on level 12.
        EXPECT_TRUE(File::WriteAllText(
            data.File(TutorialsContainerRemoteInitializer::kPersistentFileName),
            R"({"version": 1, "tutorialsRemoteData": [{"level": 12, "tutorials": ["WinStreak"]}]})"));
        tutorials = container->Instantiate<TutorialsContainerRemoteInitializer>(
            PathData(TutorialsContainerRemoteInitializer::kPersistentFileName,
                     TutorialsContainerRemoteInitializer::kRemoteConfigKey,
                     TutorialsContainerRemoteInitializer::kResourcesFilePath));
        (void)tutorials->InitializeAsync();
        // Level 20 is above the opening level, so wins count unless a test lowers it.
        core->SetCurrentLevel(20);
        rules.Construct(schedule, clock, results, model, player, core, tutorials, bus);
        subscriptions += rules.OnLevelFinishSendWinStreakEventAction.Subscribe([this] { ++sent; });
        subscriptions += rules.OnWinStreakEarnVirtualCurrencyAction.Subscribe(
            [this](const std::string& source, const ConsumableData& granted,
                   const EventListsData& lists) {
                // The step and the run name are picked by position in the event's lists, so a new
                // parameter order breaks the claim tests.
                earned.push_back({source, granted.Item(ConsumableNames::VirtualCurrency)->Amount(),
                                  lists.LongParameters->at(0).second,
                                  lists.Parameters->at(1).second});
            });
    }

    // Wins and losses go in as level results, not as calls on the rules, so each test also covers
    // the path from the results model to the rules.
    void Win() { results->AddLevelResult(LevelResult::Win, core->CurrentLevel()); }
    void Lose() { results->AddLevelResult(LevelResult::Lose, core->CurrentLevel()); }
    std::int64_t Coins() const {
        const auto coins = player->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return coins ? coins->Amount() : 0;
    }
    // Builds a set the schedule did not produce; a negative amount such as -500 gives a grant that
    // is refused.
    ConsumableData CoinsSet(std::int64_t amount) const {
        return ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, amount, -1)};
    }

    // One currency report as the listener received it. rewardStep holds a streak count, 3 for step
    // 0 or the progress when everything is claimed, and not a step index.
    struct Earned {
        std::string source;
        std::int64_t amount;
        std::int64_t rewardStep;
        std::string runName;
    };

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<LevelResultDataModel> results = std::make_shared<LevelResultDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorials;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    WinStreakSystemController rules;
    // Declared after rules, so it is destroyed first, while the actions it subscribed to still
    // exist.
    SubscriptionBag subscriptions;
    int sent = 0;
    std::vector<Earned> earned;
};

TEST_F(WinStreakSystemControllerTest,
       WinsClimbLossesCostLivesAndTheLastLifeFallsBackToACheckpoint) {
    ASSERT_TRUE(schedule->CanWinStreakSystemActive());
    ASSERT_TRUE(rules.IsWinStreakActive());
    EXPECT_FALSE(rules.CanWinStreakShow()) << "hidden until its first win";

    // No life is lost until the run has its first win, so life stays at the full 3.
    Lose();
    EXPECT_EQ(sent, 1) << "a loss before the first win is still reported";
    EXPECT_EQ(model->Life(), 3);
    EXPECT_EQ(model->Progress(), 0);

    // Four wins pass the step at 3 and stop one short of the step at 5, which leaves a checkpoint
    // below the progress for the losses that follow.
    for (int i = 0; i < 4; ++i) Win();
    EXPECT_TRUE(model->IsFirstStreakDone());
    EXPECT_TRUE(rules.CanWinStreakShow());
    EXPECT_EQ(model->Progress(), 4);
    struct Step {
        int life;
        int progress;
    };
    // The first two losses only take lives, 3 to 2 to 1. The third takes the last one, so progress
    // drops from 4 to the reached step's total, 3, and the lives go back to 3.
    for (const Step expected : {Step{2, 4}, Step{1, 4}, Step{3, 3}}) {
        Lose();
        EXPECT_EQ(model->Life(), expected.life);
        EXPECT_EQ(model->Progress(), expected.progress);
    }
    EXPECT_FALSE(model->IsRewardClaimed(0));
    EXPECT_EQ(schedule->GetAllUnclaimedRewardsCount(), 1) << "step 0 stays reached";

    // From 3 lives these two losses leave 1, which makes the refill at 5 visible.
    Lose();
    Lose();  // life 1
    Win();   // 4
    Win();   // 5: a checkpoint refills the lives
    EXPECT_EQ(model->Progress(), 5);
    EXPECT_EQ(model->Life(), 3);

    Win();
    Win();  // 7
    EXPECT_FALSE(model->IsCompleted());
    Win();  // 8: the top
    EXPECT_TRUE(model->IsCompleted());
    const int reports = sent;
    Win();
    Lose();
    EXPECT_EQ(model->Progress(), 8) << "a completed run counts nothing more";
    EXPECT_EQ(model->Life(), 3);
    EXPECT_EQ(sent, reports);
}

TEST_F(WinStreakSystemControllerTest, QuittingALostLevelCountsAsALossAndAWonOneAddsNothing) {
    // The first win is needed, as a loss before it would cost no life and the last check would
    // fail.
    Win();
    const std::size_t before = results->LevelResults().size();
    bus->Fire(SignalLevelQuit{true, true});
    EXPECT_EQ(results->LevelResults().size(), before);
    // The rules turn this quit into a Lose result, which then takes the usual loss path: 3 lives
    // become 2.
    bus->Fire(SignalLevelQuit{false, false});
    ASSERT_EQ(results->LevelResults().size(), before + 1);
    EXPECT_EQ(results->LevelResults().back(), LevelResult::Lose);
    EXPECT_EQ(model->Life(), 2);
}

TEST_F(WinStreakSystemControllerTest, ALevelBelowTheFeaturesLevelCountsNothing) {
    // 11 is one below the opening level and 12 is the level itself, so the two halves of the test
    // fix the limit as inclusive.
    core->SetCurrentLevel(11);
    EXPECT_FALSE(rules.IsWinStreakActive());
    Win();
    EXPECT_EQ(model->Progress(), 0);
    EXPECT_EQ(sent, 0);
    core->SetCurrentLevel(12);
    Win();
    EXPECT_EQ(model->Progress(), 1);
}

TEST_F(WinStreakSystemControllerTest,
       OneClaimReportsItsStepsTotalAndClaimingAllReportsTheProgress) {
    // Five wins reach steps 0 and 1, with totals 3 and 5; step 1 stays unclaimed for the claim of
    // all rewards below.
    for (int i = 0; i < 5; ++i) Win();
    rules.ClaimReward(0, schedule->GetConsumableRewards(0));
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].source, "win_streak");
    EXPECT_EQ(earned[0].amount, 10);
    EXPECT_EQ(earned[0].rewardStep, 3) << "the step's total";
    EXPECT_EQ(earned[0].runName, "first");
    EXPECT_TRUE(model->IsRewardClaimed(0));
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(schedule->CanWinStreakSystemActive()) << "a running run stays open";

    // Progress 6 lies past the last reached total, 5, so the report shows which of the two was
    // sent. The remaining step 1 pays 20, which brings the coins from 10 to 30.
    Win();
    const ConsumableData all = schedule->GetAllUnclaimedRewards();
    rules.ClaimAllRewards(all);
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[1].rewardStep, 6) << "the progress";
    EXPECT_EQ(Coins(), 30);
    EXPECT_TRUE(model->IsAllAvailableRewardsClaimed()) << "claiming all closes the run";
}

TEST_F(WinStreakSystemControllerTest, ARefusedGrantLeavesTheStepUnclaimedAndTheRunOpen) {
    for (int i = 0; i < 3; ++i) Win();
    // A finished run closes with its last successful claim, so a run that is still open afterwards
    // proves the refused claim did not count.
    rules.OnWinStreakWhileActiveDurationTimerFinished();
    ASSERT_TRUE(model->IsFinished());
    // The step may be marked claimed only after the grant succeeds, otherwise the player would
    // lose the reward.
    rules.ClaimReward(0, CoinsSet(-500));
    EXPECT_FALSE(model->IsRewardClaimed(0));
    EXPECT_TRUE(earned.empty());
    EXPECT_FALSE(model->IsAllAvailableRewardsClaimed());
    EXPECT_TRUE(log.Contains("was not granted"));

    rules.ClaimAllRewards(CoinsSet(-500));
    EXPECT_FALSE(model->IsRewardClaimed(0));
    EXPECT_FALSE(model->IsAllAvailableRewardsClaimed());
    EXPECT_TRUE(schedule->CanWinStreakSystemActive());

    rules.ClaimReward(0, schedule->GetConsumableRewards(0));
    EXPECT_TRUE(model->IsAllAvailableRewardsClaimed()) << "the last claim of a finished run";
}

TEST_F(WinStreakSystemControllerTest, TheTimeOutKeepsARunWithRewardsOpenAndClosesOneWithout) {
    for (int i = 0; i < 3; ++i) Win();
    // Called directly in place of a countdown. The clock stays inside the window, so it is the
    // time-out call and not the date that stops the counting.
    rules.OnWinStreakWhileActiveDurationTimerFinished();
    EXPECT_TRUE(model->IsFinished());
    EXPECT_FALSE(model->IsAllAvailableRewardsClaimed());
    const int progress = model->Progress();
    Win();
    EXPECT_EQ(model->Progress(), progress) << "the time-out stops counting";

    rules.ClaimReward(0, schedule->GetConsumableRewards(0));
    EXPECT_TRUE(model->IsAllAvailableRewardsClaimed());
    // Closing the run also puts the values the popup showed last back to those of a fresh run.
    EXPECT_EQ(rules.GetTempDataModel().TempLife, 3);
    EXPECT_EQ(rules.GetTempDataModel().TempProgress, 0);
}

TEST_F(WinStreakSystemControllerTest, AWinAfterTheFinishWithNoCountdownShownClimbsTheNextRun) {
    Win();
    Win();
    // Thursday 08:00 has passed and no view noticed: the second window runs now.
    clock->now = Anchor().AddDays(4).AddHours(2);
    // The change of window is noticed while this win is handled. Added to the old run it would
    // have made 3; the new run starts at 0 and reads 1.
    Win();
    EXPECT_EQ(schedule->GetWinStreakEventName(), "second");
    EXPECT_EQ(model->DefaultEventName(), "second");
    EXPECT_EQ(model->Progress(), 1) << "the win went into the new run, not the expired one";
    EXPECT_FALSE(model->IsFinished());
}

}  // namespace
}  // namespace pev
