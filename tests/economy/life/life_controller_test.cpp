/*
 * Pins down the rules for lives: regeneration, spending, unlimited time, the cap, adding and the
 * bank. Each test builds a rig with a saved model, a display copy, a game clock set by hand and a
 * record of earned events, then calls the controller and compares both copies. Regeneration has no
 * timer here: lives that are due get paid when the controller is made, or later when it is asked
 * for the cooldown or told to process the time. Many calls take a flag that decides whether the
 * display copy follows the saved model.
 */
#include "economy/life/life_controller.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "economy/life/argument_out_of_range_error.h"
#include "economy/life/life_test_support.h"
#include "foundation/player_data/transaction.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::kS;
using test::LifeRig;
// Stored as the start when no period is running, because the lives are at or above the cap.
constexpr std::int64_t kFull = LifeController::kFullMarker;
// Returned when there is nothing to wait for. It differs from 0, which is a valid remaining time.
constexpr std::int64_t kNone = LifeController::kNoDuration;

// Times are in seconds. The first four numbers set up the rig; the rest are the expected lives,
// stored start, seconds to the next life and number of earned events.
struct CatchUpCase {
    const char* name;
    std::int64_t lives, cap, start, now;
    std::int64_t livesAfter, startAfter, duration;
    int earnedEvents;
};

TEST(LifeControllerCatchUp, OneLifePerFullPeriodSinceTheStoredStart) {
    // A period lasts 900 s and the wait is start + 900 - now, after due lives are paid. A start
    // 3600 s ahead gives 4500, and a clock set back 5000 s gives 5900. After 10000 s eleven
    // periods have passed, but only five lives fit, and the rest is lost because the start becomes
    // the full marker.
    const CatchUpCase cases[] = {
        {"a second before the period ends", 3, 5, kS, kS + 899, 3, kS, 1, 0},
        {"the period ends", 3, 5, kS, kS + 900, 4, kS + 900, 900, 1},
        {"two periods fill to the cap", 3, 5, kS, kS + 2000, 5, kFull, kNone, 2},
        {"a long absence drops the rest", 0, 5, kS, kS + 10000, 5, kFull, kNone, 5},
        {"a start ahead of the clock waits", 3, 5, kS + 3600, kS, 3, kS + 3600, 4500, 0},
        {"the clock went back", 3, 5, kS, kS - 5000, 3, kS, 5900, 0},
        {"full lives get the marker", 5, 5, kS, kS + 5000, 5, kFull, kNone, 0},
        {"above the cap stays", 7, 5, kFull, kS, 7, kFull, kNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LifeRig rig(c.lives, c.cap, c.start, c.now);
        EXPECT_EQ(rig.controller->LifeCooldownDuration(), c.duration);
        EXPECT_EQ(rig.Lives(), c.livesAfter);
        EXPECT_EQ(rig.Start(), c.startAfter);
        EXPECT_EQ(rig.UILives(), c.livesAfter);
        EXPECT_EQ(rig.UIStart(), c.startAfter);
        // Catch-up reports life by life: two periods give two events of 1, not one event of 2.
        ASSERT_EQ(rig.earned.size(), static_cast<std::size_t>(c.earnedEvents));
        for (const auto& [source, amount] : rig.earned) {
            EXPECT_EQ(source, "");
            EXPECT_EQ(amount, 1);
        }
    }
}

TEST(LifeControllerCatchUp, ItRunsWhenTheControllerIsMade) {
    test::GameClock clock(kS + 2000);
    auto model = test::LifeModel(3, 5, kS);
    auto ui = test::LifeModel(3, 5, kS);
    // No method is called after this, so the filled copies come from the constructor alone: 2000 s
    // hold two periods, which take 3 lives to 5.
    LifeController controller(std::make_shared<FakeLifeDataProvider>(model, ui), clock.provider);
    EXPECT_EQ(test::EnergyOf(*model).Amount(), 5);
    EXPECT_EQ(test::EnergyOf(*ui).LastConsumeTime(), kFull);
}

TEST(LifeControllerSpend, ASpendFromFullStartsAPeriodOnTheGameClock) {
    // The device clock is far from the game clock: only the game clock may start the period.
    test::MockedNowScope device(kS + 77777);
    LifeRig rig(5, 5, kFull, kS);
    ASSERT_TRUE(rig.controller->TrySpendLife(true));
    EXPECT_EQ(rig.Lives(), 4);
    EXPECT_EQ(rig.UILives(), 4);
    EXPECT_EQ(rig.Start(), kS);
    EXPECT_EQ(rig.UIStart(), kS);

    rig.clock.Set(kS + 899);
    EXPECT_EQ(rig.controller->LifeCooldownDuration(), 1);
    EXPECT_EQ(rig.Lives(), 4);
    rig.clock.Set(kS + 900);
    // Asking for the duration pays the due life first. That fills the bar, so no wait is left to
    // report.
    EXPECT_EQ(rig.controller->LifeCooldownDuration(), kNone);
    EXPECT_EQ(rig.Lives(), 5);
    EXPECT_EQ(rig.UILives(), 5);
    EXPECT_EQ(rig.Start(), kFull);
}

TEST(LifeControllerSpend, ASpendWhileRegeneratingKeepsTheRunningPeriod) {
    LifeRig rig(3, 5, kS, kS + 600);
    // False leaves the display copy behind: the saved model drops to 2 while the display still
    // shows 3.
    ASSERT_TRUE(rig.controller->TrySpendLife(false));
    EXPECT_EQ(rig.Lives(), 2);
    EXPECT_EQ(rig.UILives(), 3);
    EXPECT_EQ(rig.Start(), kS);
    rig.clock.Set(kS + 900);
    // The period begun at kS ends here and pays a life, and the next one starts with its full 900
    // s. Had the spend restarted the period at kS + 600, there would be no life yet and 600 s to
    // go.
    EXPECT_EQ(rig.controller->LifeCooldownDuration(), 900);
    EXPECT_EQ(rig.Lives(), 3);
}

TEST(LifeControllerSpend, ASpendResetsAStartAheadOfTheClock) {
    LifeRig rig(3, 5, kS + 3600, kS);
    // Kept as it was, the future start would mean a wait of 4500 s; the spend moves it to now,
    // which leaves 900.
    ASSERT_TRUE(rig.controller->TrySpendLife(true));
    EXPECT_EQ(rig.Start(), kS);
    EXPECT_EQ(rig.UIStart(), kS);
    EXPECT_EQ(rig.controller->LifeCooldownDuration(), 900);
}

TEST(LifeControllerSpend, NoLifeLeftOrARefusedSpendIsFalseAndChangesNothing) {
    test::LogCapture log;
    LifeRig empty(0, 5, kS, kS + 10);
    EXPECT_FALSE(empty.controller->TrySpendLife(true));
    EXPECT_EQ(empty.Lives(), 0);

    LifeRig refused(3, 5, kS, kS + 10);
    // Negative coins make the transaction refuse the whole change, although the spend concerns
    // lives only. This forces a failure without touching the lives themselves.
    refused.model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(-1);
    EXPECT_FALSE(refused.controller->TrySpendLife(true));
    EXPECT_EQ(refused.Lives(), 3);
    EXPECT_EQ(refused.UILives(), 3);
    EXPECT_TRUE(log.ContainsExact(LifeController::kSpendLifeFailed));
}

TEST(LifeControllerUnlimited, UnlimitedTimeMakesSpendingFreeButNeedsALife) {
    // The fifth argument is the moment unlimited time ends, here an hour ahead. Even so, a spend
    // with no life left is refused.
    LifeRig none(0, 5, kS, kS, kS + 3600);
    EXPECT_FALSE(none.controller->TrySpendLife(true));

    LifeRig some(2, 5, kS, kS, kS + 3600);
    EXPECT_TRUE(some.controller->TrySpendLife(true));
    EXPECT_EQ(some.Lives(), 2);
    EXPECT_EQ(some.UILives(), 2);
}

TEST(LifeControllerUnlimited, AnEndEqualToNowIsStillActive) {
    LifeRig rig(5, 5, kFull, kS, kS);
    EXPECT_TRUE(rig.controller->HasUnlimitedLife());
    // In its last second the remaining time is 0 and still counts as active, so a caller must
    // compare with kNoDuration and not with 0.
    EXPECT_EQ(rig.controller->UnlimitedLifeDuration(), 0);
    rig.clock.Set(kS + 1);
    EXPECT_FALSE(rig.controller->HasUnlimitedLife());
    EXPECT_EQ(rig.controller->UnlimitedLifeDuration(), kNone);
}

TEST(LifeControllerUnlimited, AnUnlimitedPurchaseFillsTheSavedLivesWithOneEarnedEvent) {
    test::MockedNowScope device(kS);
    LifeRig rig(2, 5, kS, kS + 100);
    // Commits to the saved model directly, without calling the controller, which has to notice the
    // change and fill the lives itself.
    Transaction<ConsumableData> purchase(rig.model->ConsumableData());
    ASSERT_TRUE(purchase.AddThenCommit(
        ConsumableData{ConsumableItem(ConsumableNames::UnlimitedEnergy, 3600)}));
    EXPECT_EQ(rig.Lives(), 5);
    EXPECT_EQ(rig.Start(), kFull);
    // The display copy gets its lives from the reward flight.
    EXPECT_EQ(rig.UILives(), 2);
    // One event for the whole fill, 5 - 2 = 3, unlike catch-up with its event per life.
    ASSERT_EQ(rig.earned.size(), 1u);
    EXPECT_EQ(rig.earned[0], std::make_pair(std::string(), std::int64_t{3}));
}

TEST(LifeControllerUnlimited, AddingAndResettingUnlimitedTime) {
    test::MockedNowScope device(kS);
    LifeRig rig(1, 5, kS, kS);
    rig.controller->AddUnlimitedLife(1800, true);
    EXPECT_EQ(rig.Lives(), 5);
    EXPECT_EQ(rig.UILives(), 5);
    EXPECT_EQ(rig.controller->UnlimitedLifeDuration(), 1800);
    // The entry holds the moment the time ends, not its length: 1800 s added at kS are stored as
    // kS + 1800.
    EXPECT_EQ(rig.ui->ConsumableData().Item(ConsumableNames::UnlimitedEnergy)->Amount(), kS + 1800);

    rig.controller->ResetUnlimitedLife(true);
    EXPECT_FALSE(rig.controller->HasUnlimitedLife());
    // One second before now, because an end equal to now would still be active.
    EXPECT_EQ(rig.ui->ConsumableData().Item(ConsumableNames::UnlimitedEnergy)->Amount(), kS - 1);
}

TEST(LifeControllerCap, RaisingTheCapFillsBothCopiesAndLoweringItKeepsExtraLives) {
    LifeRig rig(3, 5, kS, kS + 10);
    // Raising the cap during a running period fills the new room at once, 3 to 8, and so ends that
    // period.
    rig.controller->SetMaxLife(8, true);
    EXPECT_EQ(rig.controller->LifeLimit(), 8);
    EXPECT_EQ(rig.Lives(), 8);
    EXPECT_EQ(rig.UILives(), 8);
    EXPECT_EQ(test::EnergyOf(*rig.ui).MaxCount(), 8);
    EXPECT_EQ(rig.Start(), kFull);

    LifeRig lowered(7, 8, kFull, kS);
    lowered.controller->SetMaxLife(5, true);
    EXPECT_EQ(lowered.controller->LifeLimit(), 5);
    EXPECT_EQ(lowered.Lives(), 7);
    // Seven lives are already above the new cap of 5, so there is no room: nothing is added,
    // nothing is taken away and no event is sent.
    lowered.controller->AddLife(1, true, "LifeShop", true);
    EXPECT_EQ(lowered.Lives(), 7);
    EXPECT_TRUE(lowered.earned.empty());
    // Lives above the cap start no period when spent. (The saved write-back of a transaction
    // keeps at most the cap, so the first spend already lands on 5.)
    ASSERT_TRUE(lowered.controller->TrySpendLife(true));
    EXPECT_EQ(lowered.Lives(), 5);
    EXPECT_EQ(lowered.controller->LifeCooldownDuration(), kNone);
    EXPECT_EQ(lowered.Start(), kFull);
    // This spend is the first to go below the cap, 5 to 4, so the period starts now.
    ASSERT_TRUE(lowered.controller->TrySpendLife(true));
    EXPECT_EQ(lowered.Lives(), 4);
    EXPECT_EQ(lowered.Start(), kS);
    EXPECT_TRUE(lowered.earned.empty());
}

TEST(LifeControllerAddLife, AddsUpToTheCapWithItsSourceAndOnlyTheCopiesAskedFor) {
    LifeRig rig(1, 5, kS, kS + 10);
    // Ten are asked for but only 5 - 1 = 4 fit, and the event reports the 4 that were really
    // added.
    rig.controller->AddLife(10, false, "LifeShop", true);
    EXPECT_EQ(rig.Lives(), 5);
    EXPECT_EQ(rig.UILives(), 1);
    EXPECT_EQ(rig.Start(), kFull);
    ASSERT_EQ(rig.earned.size(), 1u);
    EXPECT_EQ(rig.earned[0], std::make_pair(std::string("LifeShop"), std::int64_t{4}));

    LifeRig quiet(1, 5, kS, kS + 10);
    // With the last flag off the life still arrives in both copies, but no event is sent.
    quiet.controller->AddLife(1, true, "", false);
    EXPECT_EQ(quiet.Lives(), 2);
    EXPECT_EQ(quiet.UILives(), 2);
    EXPECT_TRUE(quiet.earned.empty());
}

TEST(LifeControllerArguments, BadAmountsThrowWithTheirTexts) {
    LifeRig rig(3, 5, kS, kS);
    auto& c = *rig.controller;
    struct Case {
        std::function<void()> call;
        const char* param;
        const char* message;
    };
    const Case cases[] = {
        {[&] { c.AddLife(0, true, "", true); }, "amount", "Adding life amount can't be zero!"},
        {[&] { c.AddLife(-1, true, "", true); }, "amount", "Adding life amount can't be negative!"},
        {[&] { c.SetMaxLife(0, true); }, "maxLife", "Max life amount can't be zero!"},
        {[&] { c.SetMaxLife(-2, true); }, "maxLife", "Max life amount can't be negative!"},
        {[&] { c.AddUnlimitedLife(0, true); }, "seconds", "Unlimited life minutes can't be zero!"},
        {[&] { c.AddUnlimitedLife(-5, true); }, "seconds",
         "Unlimited life minutes can't be negative!"},
        {[&] { c.AddLifeToBank(-1); }, "amount", "Life amount can't be negative!"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.message);
        try {
            testCase.call();
            // Without this a call that returns normally would pass unnoticed, since the checks sit
            // in the catch block.
            ADD_FAILURE() << "no throw";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), testCase.param);
            EXPECT_STREQ(e.what(), testCase.message);
        }
    }
    // The rejected calls must leave no trace: arguments are checked before lives or cap change.
    EXPECT_EQ(rig.Lives(), 3);
    EXPECT_EQ(c.LifeLimit(), 5);
}

TEST(LifeControllerBank, BankedLivesMoveUpToTheRoomLeft) {
    LifeRig rig(3, 5, kS, kS + 10);
    rig.controller->TransferLivesFromBank();  // an empty bank moves nothing
    EXPECT_EQ(rig.Lives(), 3);
    rig.controller->AddLifeToBank(4);
    EXPECT_EQ(rig.controller->LifeBank(), 4);
    // Two of the four banked lives fit under the cap of 5; the other two stay in the bank for a
    // later transfer.
    rig.controller->TransferLivesFromBank();
    EXPECT_EQ(rig.Lives(), 5);
    EXPECT_EQ(rig.UILives(), 5);
    EXPECT_EQ(rig.controller->LifeBank(), 2);
}

// A life the transaction refuses must not cost its period: the start stays and the next
// catch-up tries again.
TEST(LifeControllerCatchUp, ARefusedLifeKeepsItsPeriodForTheNextCatchUp) {
    test::LogCapture log;
    LifeRig rig(3, 5, kS, kS);
    auto coins = rig.model->ConsumableData().Item(ConsumableNames::VirtualCurrency);
    coins->SetAmount(-1);
    // Moved on only after the controller is made, so that its first catch-up finds nothing due and
    // the refusal happens in the explicit call below.
    rig.clock.Set(kS + 1000);
    rig.controller->ProcessSpendTime();
    EXPECT_EQ(rig.Lives(), 3);
    EXPECT_EQ(rig.Start(), kS);
    EXPECT_EQ(rig.UIStart(), kS);
    EXPECT_TRUE(rig.earned.empty());
    EXPECT_TRUE(log.ContainsExact(LifeController::kAddLifeFailed));

    coins->SetAmount(100);
    // The start is still kS, so the 1000 s hold one period: 3 lives become 4, the start moves to
    // kS + 900 and 800 s remain.
    EXPECT_EQ(rig.controller->LifeCooldownDuration(), 800);
    EXPECT_EQ(rig.Lives(), 4);
    EXPECT_EQ(rig.UILives(), 4);
    EXPECT_EQ(rig.Start(), kS + 900);
    EXPECT_EQ(rig.earned.size(), 1u);
}

}  // namespace
}  // namespace pev
