// The battle pass's rules: the season clock, the key arithmetic, the grants, the popups the
// map asks for and the premium purchase.

#include "live_events/battle_pass/controller/battle_pass_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_file_names.h"
#include "live_events/battle_pass/battle_pass_test_support.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"

namespace pev {
namespace {

using test::UnixOf;
using Names = BattlePassPopupNames;

// Unless a test writes its own definition, the ladder has 31 steps, numbered 0 to 30, and a bank
// of 1000 coins. The free coin rewards checked below are ten times the step number plus one, so
// step 1 pays 20 and step 5 pays 60. The player begins with 100 coins.
class BattlePassControllerTest : public test::BattlePassFixture {};

TEST(BattlePassSeasonClockTest, APassEndsAtEightUtcOnTheFirstOfTheNextMonth) {
    struct Row {
        std::int64_t start;
        std::int64_t end;
    };
    // Only the month of the start counts. Starts at 07:00 and at 09:00 on 1 March both end on 1
    // April, so a start shortly before eight on the first does not end an hour later. December
    // rolls into the next year, and a start on 29 February ends the next day.
    const Row rows[] = {
        {UnixOf(2024, 1, 31, 23), UnixOf(2024, 2, 1, 8)},
        {UnixOf(2024, 12, 15), UnixOf(2025, 1, 1, 8)},
        {UnixOf(2024, 3, 1, 7), UnixOf(2024, 4, 1, 8)},
        {UnixOf(2024, 3, 1, 9), UnixOf(2024, 4, 1, 8)},
        {UnixOf(2024, 2, 29, 12), UnixOf(2024, 3, 1, 8)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        EXPECT_EQ(BattlePassController::SeasonEndUnixSeconds(row.start), row.end);
    }
    // The shortest case spelled out: a start at 23:00 on the last of January leaves one hour of
    // that day and eight of the next, nine hours in all.
    EXPECT_EQ(UnixOf(2024, 2, 1, 8) - UnixOf(2024, 1, 31, 23), 9 * 3600);
}

TEST_F(BattlePassControllerTest, TheClockDecidesActiveAndFinishedAroundTheEnd) {
    auto& bp = Create();
    // Never started: no time, not finished, passive.
    EXPECT_EQ(bp.RemainingTime(), 0);
    EXPECT_FALSE(bp.IsBattlePassFinished());
    EXPECT_FALSE(bp.IsBattlePassActive());
    EXPECT_TRUE(bp.IsPassive());

    StartAt(UnixOf(2024, 3, 5), 1);
    // A start on 5 March ends on 1 April at 08:00. One second earlier the pass is still active
    // with 1 second left; at 08:00 exactly it is finished, so the end itself no longer belongs to
    // the season.
    clock->now = UnixOf(2024, 4, 1, 7, 59, 59);
    EXPECT_EQ(bp.RemainingTime(), 1);
    EXPECT_TRUE(bp.IsBattlePassActive());
    EXPECT_FALSE(bp.IsBattlePassFinished());
    clock->now = UnixOf(2024, 4, 1, 8);
    EXPECT_EQ(bp.RemainingTime(), 0);
    EXPECT_FALSE(bp.IsBattlePassActive());
    EXPECT_TRUE(bp.IsBattlePassFinished());
    clock->now = UnixOf(2024, 6, 1);
    EXPECT_EQ(bp.RemainingTime(), 0) << "never negative";

    // A saved start no calendar holds: ended, so its end is handled and a new pass offered.
    passModel->SetPlayerStartingDate(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(bp.RemainingTime(), 0);
    EXPECT_TRUE(bp.IsBattlePassFinished());
    // Both calls above meet the same bad date, yet the message may appear just once.
    int lines = 0;
    for (const auto& m : log.Messages())
        lines += m.find("is no calendar date") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once";
}

TEST_F(BattlePassControllerTest, KeysReachStepsByTheRunningSums) {
    auto& bp = Create();
    // K(0) = 1, K(i) = 10: S(i) = 1 + 10 i, Total = 301.
    struct Row {
        std::int32_t keys;
        int step;
    };
    // A step counts as reached when the keys are at least its running sum, and the result is the
    // number of reached steps, not an index. With 10 keys only S(0) = 1 is met, giving 1; the
    // eleventh key meets S(1) = 11, giving 2. From 301 on the count stays at 31.
    const Row rows[] = {{0, 0},    {1, 1},    {10, 1},   {11, 2},  {12, 2},
                        {291, 30}, {300, 30}, {301, 31}, {900, 31}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        EXPECT_EQ(bp.GetCurrentStep(row.keys), row.step);
    }
    EXPECT_EQ(bp.TotalStepKeyCount(), 301);
    EXPECT_EQ(bp.GetStepProgress(0, 1), 1);
    // Progress is the keys beyond the previous step's sum: 25 - S(2) = 25 - 21 = 4.
    EXPECT_EQ(bp.GetStepProgress(3, 25), 4);
    // Asked about a step already passed, the result may exceed the ten keys it needs: 25 - S(1) =
    // 25 - 11 = 14.
    EXPECT_EQ(bp.GetStepProgress(2, 25), 14);
    // Only the last step is clamped.
    EXPECT_EQ(bp.GetStepProgress(30, 900), 10);
    // Step 30 begins at S(29) = 291, so 100 keys would give a negative number and the clamp makes
    // it 0. In the line above, 900 - 291 = 609 is cut to 10.
    EXPECT_EQ(bp.GetStepProgress(30, 100), 0);
    EXPECT_EQ(bp.GetStepProgress(29, 900), 900 - 281);
    // The ladder's last index is 30, so 31 is the first one to give null instead of a step.
    EXPECT_EQ(bp.GetStepData(31), nullptr);
    ASSERT_NE(bp.GetStepData(30), nullptr);

    StartAt(clock->now, 1);
    EXPECT_EQ(bp.GetCurrentStepTemp(), 1) << "a new pass has reached step 0";
    // 25 keys have reached three steps, so the bar shows step 3: 4 keys in, out of 10.
    EXPECT_EQ(bp.GetProgressBarValues(25), (std::pair<std::int32_t, std::int32_t>(4, 10)));
    passModel->SetTempKeyCount(31);
    // The progress is the difference in reached steps between the two key counts: 31 temp keys
    // reach four steps, the key count of 1 reaches one, so 3 are new.
    EXPECT_EQ(bp.GetPlayerStepProgress(), 3);
    // Copies the temp count into the key count, so the difference falls to 0 and the same steps
    // are not reported as new again.
    bp.SynchronizeKeyCount();
    EXPECT_EQ(passModel->KeyCount(), 31);
    EXPECT_EQ(bp.GetPlayerStepProgress(), 0);
}

TEST_F(BattlePassControllerTest, TheBankSizeFollowsItsCoins) {
    struct Row {
        std::int32_t bonusBank;
        std::int32_t coinsPerStep;
        std::int32_t bankKeys;
    };
    // Coins per bank step fit the bank divided by 50 and rounded down: 1000 gives 20, 120 gives 2,
    // 40 gives 0. The keys are then bank / coins per step * 10: 1000 / 20 = 50 steps, or 500 keys,
    // and 120 / 2 = 60 steps, or 600 keys. The last row covers zero coins per step, where that
    // division is impossible and the size must be 0.
    const Row rows[] = {{1000, 20, 500}, {120, 2, 600}, {40, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bonusBank);
        // The previous row's controller goes and its store is stopped before the definition is
        // rewritten, so that Create() builds on the new text.
        pass.reset();
        StopStore();
        WriteDefinition(test::DefinitionText(test::MakeDefinition(1, 10, row.bonusBank)));
        auto& bp = Create();
        EXPECT_EQ(bp.GetBankStepRewardCoinCount(), row.coinsPerStep);
        EXPECT_EQ(bp.GetBonusBankKeyCount(), row.bankKeys);
        EXPECT_EQ(bp.MaxKeyCount(), 301 + row.bankKeys);
        EXPECT_EQ(bp.GetBonusBankTarget(), row.bonusBank);
    }
    // With 40 coins the bank is due to an owner as soon as every step is earned.
    ShowTutorial();
    // The fixture still holds the controller of the last row. Its bank needs no keys, so 301 is
    // both the ladder's total and MaxKeyCount().
    StartAt(clock->now, 301);
    passModel->SetIsOwned(true);
    EXPECT_TRUE(pass->IsBattlePassCompleted());
    EXPECT_EQ(pass->GetSequencePopup(), std::optional<std::string>(Names::BonusBankClaimScreen));
    // With nothing left to earn, the bar stays full instead of starting over at 0 of 10.
    EXPECT_EQ(pass->GetProgressBarValues(0), (std::pair<std::int32_t, std::int32_t>(10, 10)));
}

TEST_F(BattlePassControllerTest, BankKeysFillBankStepsOfTen) {
    auto& bp = Create();
    // 23 keys past the ladder's 301 make two full bank steps of ten and 3 keys into the third.
    StartAt(clock->now, 301 + 23);
    EXPECT_TRUE(bp.IsBattlePassStepsCompleted());
    EXPECT_EQ(bp.GetCurrentTempBankProgress(), (std::pair<std::int32_t, std::int32_t>(2, 3)));
    // The argument is 0, yet the bar shows 3: once the steps are complete the value comes from the
    // model's temp count of 324.
    EXPECT_EQ(bp.GetProgressBarValues(0), (std::pair<std::int32_t, std::int32_t>(3, 10)))
        << "keys into the current bank step over its target";
    // 100 keys lie below the ladder's 301, so the bank has not begun and both parts are 0, not
    // negative.
    EXPECT_EQ(bp.GetBankProgress(100), (std::pair<std::int32_t, std::int32_t>(0, 0)));
    passModel->SetKeyCount(301);
    // The key count of 301 stands at bank step 0 and the temp count of 324 at bank step 2, so two
    // bank steps are new.
    EXPECT_EQ(bp.GetPlayerBankStepProgress(), 2);
    passModel->SetTempKeyCount(bp.MaxKeyCount());
    // At 801 keys the remainder within a bank step is 0, but a full bank has to read 10 of 10.
    EXPECT_EQ(bp.GetProgressBarValues(0), (std::pair<std::int32_t, std::int32_t>(10, 10)));
}

TEST_F(BattlePassControllerTest, ARewardIsGrantedOnceAndOnlyWhenCommitted) {
    auto& bp = Create();
    // 21 keys equal S(2), so steps 0 to 2 are reached and both rewards granted below are due.
    StartAt(clock->now, 21);
    // A free reward to the model only; the display copy follows only with updateUI.
    EXPECT_TRUE(bp.GiveReward(1, false, false));
    // Step 1's free reward is 20 coins on top of the initial 100.
    EXPECT_EQ(CoinsOf(*model), 120);
    EXPECT_EQ(CoinsOf(*display), 100);
    // Item1 of a claimed step is the free track and Item2 the premium one; a claim on one leaves
    // the other open.
    EXPECT_TRUE(passModel->ClaimedAt(1)->Item1);
    EXPECT_FALSE(passModel->ClaimedAt(1)->Item2);
    EXPECT_TRUE(log.ContainsExact(BattlePassController::kTransactionSuccessful));
    EXPECT_TRUE(bp.GiveReward(2, true, true));
    EXPECT_EQ(AmountOf(*model, ConsumableNames::GPBooster1), 3);
    EXPECT_EQ(AmountOf(*display, ConsumableNames::GPBooster1), 3);
    ASSERT_EQ(rewards.size(), 2u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the line free.
    EXPECT_EQ(rewards[0].rfind("battle_pass Free 1 ", 0), 0u) << rewards[0];
    EXPECT_EQ(rewards[1].rfind("battle_pass Paid 2 ", 0), 0u) << rewards[1];

    // Asked again: nothing granted, logged, false.
    log.Clear();
    // The claimed flag is tested before anything is granted, so updateUI being true does not
    // matter here.
    EXPECT_FALSE(bp.GiveReward(1, false, true));
    EXPECT_EQ(CoinsOf(*model), 120);
    EXPECT_TRUE(log.Contains("The Free reward of step 1 was claimed before"));
    EXPECT_EQ(rewards.size(), 2u);

    // A step outside the ladder fails with its error line.
    EXPECT_FALSE(bp.GiveReward(31, true, false));
    EXPECT_TRUE(
        log.ContainsExact("BattlePassController | 31. step PaidReward : True not found in "
                          "battlePassData."));
    // The two calls differ outside the ladder: GiveReward logs and returns false, while
    // GetStepReward throws.
    EXPECT_THROW((void)bp.GetStepReward(-1, false), std::out_of_range);
}

TEST_F(BattlePassControllerTest, ARefusedCommitChangesNothing) {
    auto definition = test::MakeDefinition();
    definition.Steps[3].FreeReward = ConsumableData{{ConsumableNames::VirtualCurrency, -5000}};
    WriteDefinition(test::DefinitionText(std::move(definition)));
    auto& bp = Create();
    // 40 keys reach step 3, whose sum is 31, but not step 4 at 41.
    StartAt(clock->now, 40);
    EXPECT_FALSE(bp.GiveReward(3, false, true));
    EXPECT_TRUE(log.ContainsExact(BattlePassController::kTransactionFailed));
    // The flag must stay clear after a refusal; otherwise the reward would count as claimed
    // although it was never paid.
    EXPECT_FALSE(passModel->ClaimedAt(3)->Item1);
    EXPECT_EQ(CoinsOf(*model), 100);
    EXPECT_EQ(CoinsOf(*display), 100);
    EXPECT_TRUE(rewards.empty());
    // The bank the same way: granted once, its flag set, then refused.
    EXPECT_TRUE(bp.GiveBonusBankReward());
    EXPECT_EQ(CoinsOf(*model), 1100);
    EXPECT_TRUE(passModel->BonusBankClaimed());
    ASSERT_EQ(rewards.size(), 1u);
    // The bank is reported on the paid track under number 32, which lies outside the ladder's own
    // 0 to 30.
    EXPECT_EQ(rewards[0].rfind("battle_pass Paid 32 ", 0), 0u) << rewards[0];
    EXPECT_FALSE(bp.GiveBonusBankReward());
    EXPECT_EQ(CoinsOf(*model), 1100);
    EXPECT_TRUE(log.ContainsExact(BattlePassController::kBankAlreadyClaimed));
}

TEST_F(BattlePassControllerTest, UnclaimedRewardsAreCountedSummedAndPaidAlike) {
    auto& bp = Create();
    StartAt(clock->now, 31);  // steps 0..3 reached
    // With step 0's free reward gone, the free rewards of steps 1, 2 and 3 remain.
    ASSERT_TRUE(bp.GiveReward(0, false, false));
    // A non-owner counts free rewards only.
    EXPECT_EQ(bp.UnclaimedRewardCount(), 3);
    EXPECT_EQ(bp.GetUnclaimedRewards().Item(ConsumableNames::VirtualCurrency)->Amount(),
              20 + 30 + 40);
    EXPECT_EQ(bp.GetUnclaimedRewards().Item(ConsumableNames::GPBooster1), nullptr);

    passModel->SetIsOwned(true);
    ASSERT_TRUE(bp.GiveReward(2, true, false));
    // Ownership opens the premium track for steps already reached: three free rewards, plus the
    // premium ones of steps 0, 1 and 3, since step 2's was just claimed.
    EXPECT_EQ(bp.UnclaimedRewardCount(), 3 + 3);
    // Taken before paying, because nothing is left to sum afterwards. Comparing it with the change
    // in the balances shows that the preview and the payment agree.
    const auto expected = bp.GetUnclaimedRewards();
    const auto coins = CoinsOf(*model);
    const auto boosters = AmountOf(*model, ConsumableNames::GPBooster1);
    EXPECT_TRUE(bp.GiveUnclaimedRewards());
    EXPECT_EQ(CoinsOf(*model) - coins, expected.Item(ConsumableNames::VirtualCurrency)->Amount());
    EXPECT_EQ(AmountOf(*model, ConsumableNames::GPBooster1) - boosters,
              expected.Item(ConsumableNames::GPBooster1)->Amount());
    EXPECT_EQ(bp.UnclaimedRewardCount(), 0);
    EXPECT_EQ(CoinsOf(*display), 100) << "paid without the display copy";
}

TEST_F(BattlePassControllerTest, ANewPassPaysTheOldOnesLeftoverFirst) {
    auto& bp = Create();
    // The maximum is 801 keys, so every step and the whole bank are earned and each grant below is
    // due.
    StartAt(UnixOf(2026, 2, 3), bp.MaxKeyCount());
    passModel->SetIsOwned(true);
    passModel->SetIsBpBuyer(true);
    // Everything claimed but step 5's free reward.
    for (int i = 0; i < 31; ++i) {
        // Leaving a single free reward open makes the amount paid by the new start traceable to
        // one step.
        if (i != 5) {
            ASSERT_TRUE(bp.GiveReward(i, false, false));
        }
        ASSERT_TRUE(bp.GiveReward(i, true, false));
    }
    // The bank counts as a leftover as well, so it is claimed here to keep the count at 1.
    ASSERT_TRUE(bp.GiveBonusBankReward());
    EXPECT_EQ(bp.UnclaimedRewardCount(), 1);

    int starts = 0;
    auto startSub = bp.OnBattlePassStart().Subscribe([&] { ++starts; });
    const auto coins = CoinsOf(*model);
    bp.StartBattlePass();
    // Step 5's free reward is 60 coins. The payment comes with the start itself; had the claims
    // been reset first, there would be no telling which rewards were still owed.
    EXPECT_EQ(CoinsOf(*model), coins + 60) << "only step 5's free reward";
    EXPECT_EQ(CoinsOf(*display), CoinsOf(*model)) << "the display copy is synchronised";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(passModel->PlayerStartingDate(), clock->now);
    EXPECT_FALSE(passModel->IsOwned());
    EXPECT_TRUE(passModel->IsBpBuyer()) << "a buyer stays a buyer";
    // The new pass begins with one key, which is exactly what step 0 needs, so its first rewards
    // are due at once.
    EXPECT_EQ(passModel->KeyCount(), 1);
    EXPECT_EQ(passModel->TempKeyCount(), 1);
    EXPECT_FALSE(passModel->BonusBankClaimed());
    EXPECT_FALSE(passModel->SeeFinishedPopup());
    ASSERT_NE(passModel->ClaimedList(), nullptr);
    EXPECT_EQ(passModel->ClaimedList()->size(), 31u);
    // Default entries mean that neither track of any step is claimed; an old flag left here would
    // withhold a reward in the new pass.
    for (const auto& step : *passModel->ClaimedList()) EXPECT_EQ(step, ClaimedStep{});
    EXPECT_TRUE(bp.IsBattlePassActive());
}

// One row of the map sequence's choice: the state, then the popup and what opening it does.
struct SequenceRow {
    // Also steers the setup: the loop compares it with "ended with rewards left", so renaming that
    // row changes which rewards are claimed.
    const char* name;
    std::int64_t start;  // 0: never started
    // Goes into the temp key count, while shown goes into the key count. Where they differ, the
    // player has earned keys the map has not displayed yet.
    std::int32_t earned;
    std::int32_t shown;
    bool owned;
    bool seeFinished;
    std::int64_t now;
    // Empty when the sequence should open nothing.
    std::optional<std::string> popup;
};

TEST_F(BattlePassControllerTest, TheMapSequenceChoosesWithoutActingUntilThePopupOpens) {
    const std::int64_t march = UnixOf(2026, 3, 5);
    const std::int64_t midMarch = UnixOf(2026, 3, 20);
    const std::int64_t april = UnixOf(2026, 4, 2);
    // Neighbouring rows differ in few fields to show what decides. 91 keys are S(9) and so reach
    // ten steps, while 80 keys reach eight; the reminder needs that crossing and a player who is
    // not an owner. 801 keys are the full ladder plus the bank. After the end, unclaimed rewards
    // come before the reminder, with the same 31 keys in both rows. A closed pass offers a new one
    // only once the month has changed.
    const SequenceRow rows[] = {
        {"never started", 0, 0, 0, false, false, midMarch, Names::StartPopup},
        {"running, nothing new", march, 40, 40, false, false, midMarch, std::nullopt},
        {"bank full for an owner", march, 801, 801, true, false, midMarch,
         Names::BonusBankClaimScreen},
        {"checkpoint 10 reached since shown", march, 91, 80, false, false, midMarch,
         Names::ReminderPopup},
        {"checkpoint 10 already shown", march, 91, 91, false, false, midMarch, std::nullopt},
        {"checkpoint for an owner", march, 91, 80, true, false, midMarch, std::nullopt},
        {"ended with rewards left", march, 31, 31, false, false, april,
         Names::FinishedUnclaimedRewardsPopup},
        {"ended, a non-owner far up", march, 31, 31, false, false, april,
         Names::FinishedReminderPopup},
        {"ended early", march, 1, 1, false, false, april, Names::FinishedPopup},
        {"closed, next month", march, 31, 31, false, true, april, Names::StartPopup},
        {"closed, same month", march, 31, 31, false, true, midMarch, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        finishes = 0;
        // Controller, model and provider are dropped and the saved file is deleted, so the row
        // starts from no saved pass and inherits nothing from the one before.
        pass.reset();
        passModel.reset();
        provider.reset();
        File::Delete(SaveFile::PathOf(SaveFileNames::BattlePassData));
        StopStore();
        auto& bp = Create();
        ShowTutorial();
        if (row.start != 0) {
            StartAt(row.start, row.earned, false);
            passModel->SetKeyCount(row.shown);
            passModel->SetIsOwned(row.owned);
            // The ended rows without leftovers: every reached reward claimed.
            if (std::string(row.name) != "ended with rewards left") {
                // Runs for the running rows too. With 801 keys and an owner it claims both tracks
                // of steps 0 to 30, which leaves the bank as the only thing due.
                for (int i = 0; i < bp.GetCurrentStepTemp(); ++i)
                    passModel->SetClaimed(i, {true, row.owned});
            }
            passModel->SetSeeFinishedPopup(row.seeFinished);
        }
        clock->now = row.now;
        // A restart sees the saved state, as the app would on the next map.
        pass.reset();
        // Unlike at the top of the loop, the saved file, the model and the provider are kept; only
        // the controller starts anew.
        StopStore();
        auto& fresh = Create();
        // The whole model is compared as text, so a change to any serialized field by the two
        // questions below would show.
        const auto before = json::Serialize(*passModel);
        EXPECT_EQ(fresh.GetSequencePopup(), row.popup);
        EXPECT_EQ(fresh.GetSequencePopup(), row.popup) << "asked twice";
        EXPECT_EQ(json::Serialize(*passModel), before) << "asking changes nothing";
        EXPECT_EQ(finishes, 0);
        if (!row.popup) continue;

        fresh.CommitSequencePopup(*row.popup);
        // Choosing left the pass untouched; the commit is what starts the new one, dated with the
        // current clock.
        if (*row.popup == Names::StartPopup) {
            EXPECT_EQ(passModel->PlayerStartingDate(), row.now);
            EXPECT_TRUE(fresh.IsBattlePassActive());
        } else if (*row.popup == Names::ReminderPopup) {
            EXPECT_EQ(fresh.GetSequencePopup(), std::nullopt) << "one reminder per checkpoint";
        } else if (*row.popup != Names::BonusBankClaimScreen) {
            // The three finished popups share one ending: the flag is set, the finish is signalled
            // once and the pass turns passive. These rows are dated April and the pass began in
            // March, so the next question already gets the start popup.
            EXPECT_TRUE(passModel->SeeFinishedPopup());
            EXPECT_EQ(finishes, 1);
            EXPECT_TRUE(fresh.IsPassive());
            EXPECT_EQ(fresh.GetSequencePopup(), std::optional<std::string>(Names::StartPopup))
                << "the next run offers the new pass";
        }
    }
}

TEST_F(BattlePassControllerTest, NothingIsChosenBeforeThePassTutorial) {
    auto& bp = Create();
    StartAt(UnixOf(2026, 1, 5), 31);
    // A pass begun on 5 January ended on 1 February, so by March it is finished with four steps'
    // rewards unclaimed.
    clock->now = UnixOf(2026, 3, 1);
    EXPECT_TRUE(bp.IsBattlePassFinished());
    // The tutorial holds back only the choice of popup; the pass already counts as finished above.
    EXPECT_EQ(bp.GetSequencePopup(), std::nullopt);
    ShowTutorial();
    EXPECT_EQ(bp.GetSequencePopup(),
              std::optional<std::string>(Names::FinishedUnclaimedRewardsPopup));
}

TEST_F(BattlePassControllerTest, TheMapButtonHandlesAnEndOnceHoweverOftenItIsPressed) {
    auto& bp = Create();
    // One key reaches step 0, so its free reward is still unclaimed when the pass ends.
    StartAt(UnixOf(2026, 3, 5), 1);
    clock->now = UnixOf(2026, 3, 6);
    EXPECT_EQ(bp.GetMapButtonPopup(), Names::MainPopup);
    EXPECT_EQ(bp.PopupSource(), BattlePassController::kMapButtonSource);

    clock->now = UnixOf(2026, 4, 3);
    // The button does not wait for the pass tutorial, which this test never shows. No
    // CommitSequencePopup follows either: unlike GetSequencePopup, this call may handle the end by
    // itself.
    EXPECT_EQ(bp.GetMapButtonPopup(), Names::FinishedUnclaimedRewardsPopup);
    ASSERT_TRUE(bp.GiveUnclaimedRewards());
    // With the leftovers paid, the choice moves on. One key is a single step, so the plain
    // finished popup comes instead of the reminder.
    EXPECT_EQ(bp.GetMapButtonPopup(), Names::FinishedPopup);
    EXPECT_EQ(finishes, 1) << "the lives' cap is lowered once per pass end";
    EXPECT_TRUE(passModel->SeeFinishedPopup());
    EXPECT_TRUE(bp.IsPassive());
}

TEST_F(BattlePassControllerTest, OnlyThePassProductBuysThePremiumTrackAndStepZeroPaysOnce) {
    auto& bp = Create();
    StartAt(clock->now, 1);
    // Another product: the check line only.
    Buy(kCoins);
    EXPECT_TRUE(log.ContainsExact(
        "BattlePassController (PurchaseSuccessActions) | Check for productID coins."));
    // Purchases of other products reach the same handler, so it must compare the id before it
    // changes anything.
    EXPECT_FALSE(passModel->IsOwned());
    EXPECT_EQ(purchases, 0);

    Buy("pass");
    EXPECT_TRUE(log.ContainsExact(
        "BattlePassController (PurchaseSuccessActions) | pass Purchase success give rewards."));
    EXPECT_TRUE(passModel->IsOwned());
    EXPECT_TRUE(passModel->IsBpBuyer());
    EXPECT_TRUE(bp.BattlePassPurchasedSession());
    EXPECT_EQ(AmountOf(*model, ConsumableNames::GPBooster1), 1) << "step 0's premium reward";
    // This flag keeps a repeated delivery from paying step 0's premium reward again.
    EXPECT_TRUE(passModel->ClaimedAt(0)->Item2);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(StoreState("pass"), sdk::LocalStore::kComplete);

    // A restore of the owned pass changes nothing.
    log.Clear();
    bp.RestoreSuccessActions(ConsumableData{}, "pass", true);
    EXPECT_TRUE(log.Contains("pass is already owned for this pass; nothing changes."));
    EXPECT_EQ(purchases, 1);
    // A second delivery within the pass keeps step 0 paid once.
    bp.PurchaseSuccessActions(controller->GetProductFromID("pass"), 7.99, "USD");
    // The reward is held at one, while the purchase itself is still signalled a second time.
    EXPECT_EQ(AmountOf(*model, ConsumableNames::GPBooster1), 1);
    EXPECT_EQ(purchases, 2);

    // A restore in a later pass, not owned yet: owned again, its step 0 paid.
    clock->now = UnixOf(2026, 5, 2);
    // The new start clears ownership and the claims, so step 0's premium reward becomes due again
    // and the restore raises the boosters from 1 to 2.
    bp.StartBattlePass();
    bp.RestoreSuccessActions(ConsumableData{}, "pass", false);
    EXPECT_TRUE(log.ContainsExact(
        "BattlePassController (RestoreSuccessActions) | pass restore success give rewards."));
    EXPECT_TRUE(passModel->IsOwned());
    EXPECT_EQ(AmountOf(*model, ConsumableNames::GPBooster1), 2);
    EXPECT_EQ(purchases, 3);
    bp.RestoreSuccessActions(ConsumableData{}, "coins", false);
    EXPECT_EQ(purchases, 3);
}

TEST_F(BattlePassControllerTest, ARemoteDefinitionReplacesTheTotalsAndTheChestRows) {
    auto& bp = Create();
    // The default ladder's 301 keys plus 500 for the bank.
    EXPECT_EQ(bp.MaxKeyCount(), 801);
    EXPECT_EQ(bp.ChestSpritesDict().size(), 0u);
    const auto chestLines = [this] {
        int count = 0;
        for (const auto& m : log.Messages())
            count += m.find("holds several items but the config has no chest sprites") !=
                     std::string::npos;
        return count;
    };
    // Several steps hold more than one item or the config is asked more than once, but a single
    // line must come of it.
    EXPECT_EQ(chestLines(), 1) << "logged once";

    remote->values[BattlePassInitializer::kRemoteConfigKey] =
        test::DefinitionText(test::MakeDefinition(2, 5, 500));
    // The text is placed under its key first, because ending the fetch is what makes the
    // controller take it over.
    remote->EndFetch(true);
    EXPECT_EQ(bp.BattlePassData().Version(), 2);
    // One key for step 0 and five for each of the other thirty: 1 + 30 * 5 = 151.
    EXPECT_EQ(bp.TotalStepKeyCount(), 151);
    // The bank does not follow the ladder's five keys per step. Its steps stay at ten: 500 coins
    // at 10 a step make 50 steps, or 500 keys.
    EXPECT_EQ(bp.MaxKeyCount(), 151 + 500);
    EXPECT_EQ(bp.GetCurrentStep(151), 31);
    // The new definition meets the same empty sprite list, yet the message is not repeated.
    EXPECT_EQ(chestLines(), 1);
}

TEST_F(BattlePassControllerTest, ChestRowsTakeTheSpritesInTurn) {
    engine::Sprite first;
    engine::Sprite second;
    // Set before Create(), because the chest map is already filled when it returns.
    config->ChestSprites = {engine::Ref<engine::Sprite>(&first),
                            engine::Ref<engine::Sprite>(&second)};
    auto& bp = Create();
    // The map is keyed by step index, and 4 and 9 are its only keys.
    ASSERT_EQ(bp.ChestSpritesDict().size(), 2u);
    EXPECT_EQ(bp.ChestSpritesDict().at(4).Get(), &second);
    EXPECT_EQ(bp.ChestSpritesDict().at(9).Get(), &second) << "the last sprite serves the rest";
}

TEST_F(BattlePassControllerTest, PopupEventsCarryThePassesParameters) {
    auto& bp = Create();
    // 21 keys reach steps 0 to 2. The event's "step" is that count, 3, and not the index of the
    // last step reached.
    StartAt(clock->now, 21);
    std::vector<EventListsData> opened;
    auto sub = bp.battlePassPopupEventProvider().OnPopupOpen().Subscribe(
        [&](const EventListsData& lists) { opened.push_back(lists); });
    // The name given here comes back as popup_source, and it has to be set before the first event
    // is sent.
    bp.StartEventSequence("bp_tutorial");
    bp.SendOpenEvent();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(*opened[0].Parameters, (EventListsData::StringList{{"type", "inapp"},
                                                                 {"item_id", "pass"},
                                                                 {"popup_source", "bp_tutorial"},
                                                                 {"FeatureType", "default"}}));
    EXPECT_EQ(*opened[0].LongParameters, (EventListsData::LongList{{"step", 3}}));
    bp.SendPurchaseEvent();
    // A purchase event closes the sequence, so the open event after it has no source and must not
    // reach the subscriber.
    EXPECT_FALSE(bp.battlePassPopupEventProvider().HasSequence());
    bp.SendOpenEvent();
    EXPECT_EQ(opened.size(), 1u) << "no source, no event";
}

}  // namespace
}  // namespace pev
