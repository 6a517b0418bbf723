// The bank's rules on a manual clock: the weekly end, filling, payouts and the map
// sequence's decision, with the state written to "pgbk".

#include "live_features/piggy_bank/controller/piggy_bank_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/save_file.h"
#include "foundation/save/save_writer.h"
#include "live_features/piggy_bank/piggy_bank_test_support.h"

namespace pev {
namespace {

using test::PiggyUtc;

// Runs a piggy bank against a clock that the tests set by hand and turns its events into strings,
// so one vector comparison covers which events came, in what order and with what values. A test
// creates the bank, usually starts it, then writes the model's counters directly instead of
// playing levels. Two counters matter throughout: the temp progress holds the coins collected, the
// plain progress the coins already shown to the player. The gap between them decides whether a
// paid step opens its popup.
class PiggyBankControllerTest : public test::PiggyBankFixture {
  protected:
    // Every event of the controller, in order.
    void Record() {
        // The log and the old subscriptions are both emptied, so a second call starts again with
        // one handler per event.
        events.clear();
        subscriptions.Clear();
        subscriptions += bank->OnPiggyBankStart.Subscribe(
            [this](const std::string& e) { events.push_back("start:" + e); });
        subscriptions += bank->OnPiggyBankStepComplete.Subscribe(
            [this](const std::string& e) { events.push_back("complete:" + e); });
        subscriptions += bank->OnPiggyBankStepCheckPointComplete.Subscribe(
            [this](const std::string& e) { events.push_back("checkpoint:" + e); });
        subscriptions += bank->OnPiggyBankStepStart.Subscribe(
            [this](const std::string& e) { events.push_back("step:" + e); });
        subscriptions += bank->OnPiggyBankGiveReward.Subscribe([this](const std::string& source,
                                                                      const ConsumableData& coins,
                                                                      const EventListsData& lists) {
            // An amount of -1 means the reward carried no coin item, which keeps it apart from a
            // real payout of 0. A full entry such as "reward:piggy_bank:200:Free:2" reads source,
            // coins, kind of step, step number.
            auto item = coins.Item(ConsumableNames::VirtualCurrency);
            events.push_back("reward:" + source + ":" + std::to_string(item ? item->Amount() : -1) +
                             ":" + (*lists.Parameters)[0].second + ":" +
                             std::to_string((*lists.LongParameters)[0].second));
        });
        subscriptions += bank->GetPiggyBankPopupEventProvider().OnPopupOpen().Subscribe(
            [this](const EventListsData& lists) {
                // Parameters are read by position: index 2 is the popup source and index 1 the
                // product, giving "open:piggy_map:pb_1". Reordering the event's list breaks these
                // strings.
                events.push_back("open:" + (*lists.Parameters)[2].second + ":" +
                                 (*lists.Parameters)[1].second);
            });
    }
    void StartedBank() {
        Create();
        bank->StartPiggyBank();
        // Recording begins after the start, so "start:start" is not in the list and tests can
        // compare it from empty.
        Record();
    }

    std::vector<std::string> events;
    // Declared after the vector and therefore destroyed before it, so the handlers' subscriptions
    // go first while the list they write to still exists.
    SubscriptionBag subscriptions;
};

// The end is strictly after the start: a bank started one second before Monday 08:00 lasts that
// one second, while one started at exactly 08:00 gets the whole week of 604800 seconds.
TEST_F(PiggyBankControllerTest, ABankEndsAtTheFirstMondayEightUtcAfterItsStart) {
    struct Case {
        const char* what;
        DateTime start;
        std::int64_t remaining;
    };
    for (const Case& c : {Case{"Monday 07:59:59", PiggyUtc(2025, 3, 17, 7, 59, 59), 1},
                          Case{"Monday 08:00:00", PiggyUtc(2025, 3, 17, 8), 7 * 86400},
                          Case{"Sunday 23:00", PiggyUtc(2025, 3, 16, 23), 9 * 3600},
                          Case{"Tuesday 10:00", PiggyUtc(2025, 3, 11, 10), 6 * 86400 - 2 * 3600},
                          Case{"Saturday 00:00", PiggyUtc(2025, 3, 15), 2 * 86400 + 8 * 3600}}) {
        SCOPED_TRACE(c.what);
        clock->now = c.start;
        Create();
        bank->StartPiggyBank();
        EXPECT_EQ(bank->RemainingTime(), c.remaining);
        EXPECT_TRUE(bank->IsPiggyBankActive());
        // Lands on the exact second of the end, which already counts as finished: the bank is
        // active only while some time remains.
        clock->now = DateTime::FromUnixSeconds(Now() + c.remaining);
        EXPECT_EQ(bank->RemainingTime(), 0);
        EXPECT_FALSE(bank->IsPiggyBankActive());
        EXPECT_TRUE(bank->IsPiggyBankFinished());
    }
}

// No time remaining does not by itself mean finished. A bank that was never started also reads 0,
// yet it is neither active nor finished.
TEST_F(PiggyBankControllerTest, ANewPlayersBankIsPassiveAndWritesNothing) {
    Create();
    EXPECT_EQ(bank->RemainingTime(), 0);
    EXPECT_FALSE(bank->IsPiggyBankActive());
    EXPECT_FALSE(bank->IsPiggyBankFinished());
    EXPECT_TRUE(bank->IsPassive());
    EXPECT_EQ(model->CurrentStep(), 1);
    // Saves are written in the background, so a missing file proves something only once the writer
    // is idle.
    SaveWriter::Instance().WaitUntilIdle();
    EXPECT_FALSE(SaveFile::Exists(data.File("PD/pgbk.json")));
}

TEST_F(PiggyBankControllerTest, StartingWritesTheNewBankAndItsLevel) {
    Create();
    // Recorded before the start, unlike in StartedBank(), because the start event is what is
    // checked here.
    Record();
    // Set before the start, since the bank stores the level at which its step begins.
    core->SetCurrentLevel(12);
    bank->StartPiggyBank();
    EXPECT_EQ(events, std::vector<std::string>{"start:start"});
    SaveWriter::Instance().WaitUntilIdle();
    // A second provider supplies the state, so the values come from the save and not from the
    // running bank's own model.
    const auto saved = PiggyBankDataProvider().Model;
    EXPECT_EQ(saved->PlayerStartingDate(), Now());
    EXPECT_EQ(saved->CurrentStep(), 1);
    EXPECT_EQ(saved->StepStartLevel(), 12);
}

// The return value is the part of the offered coins that fitted. With 250 of 300 collected, an
// offer of 500 takes 50, and the next offer takes 0 and leaves the counter alone.
TEST_F(PiggyBankControllerTest, FillingStopsAtTheStepsCapacity) {
    StartedBank();
    model->SetCurrentStepTempProgress(250);
    EXPECT_EQ(bank->GetProgressAsPossible(500), 50);
    EXPECT_EQ(model->CurrentStepTempProgress(), 300);
    EXPECT_TRUE(bank->IsCurrentStepCompleted());
    EXPECT_EQ(bank->GetProgressAsPossible(500), 0);
    EXPECT_EQ(model->CurrentStepTempProgress(), 300);
    EXPECT_EQ(model->CurrentStepProgress(), 0) << "the popup catches the shown coins up";
}

// The first 20 coins lift 90 to 110 and cross the minimum. The next 20 lift it to 130, already
// beyond it, so no second event follows.
TEST_F(PiggyBankControllerTest, OnlyAPaidStepRaisesItsMinimumOnceWhenCrossed) {
    StartedBank();
    model->SetCurrentStepTempProgress(90);
    bank->GetProgressAsPossible(20);
    bank->GetProgressAsPossible(20);
    EXPECT_EQ(events, std::vector<std::string>{"checkpoint:minimum"});
    // The free step 2 ([200]) never raises it.
    model->SetCurrentStep(2);
    model->SetCurrentStepTempProgress(150);
    events.clear();
    // Fills the free step from 150 to its 200, so even reaching the capacity raises no checkpoint
    // event.
    bank->GetProgressAsPossible(100);
    EXPECT_TRUE(events.empty());
}

// A payout with nothing collected is not skipped: it reports a reward of 0, completes the step and
// starts the next, in that order. The balance stays at 100 and the new step takes the current
// level, 14, as its start.
TEST_F(PiggyBankControllerTest, APayoutOfNothingStillMovesTheBankWithEveryEvent) {
    StartedBank();
    core->SetCurrentLevel(14);
    EXPECT_TRUE(bank->GiveReward());
    EXPECT_EQ(events, (std::vector<std::string>{"reward:piggy_bank:0:Paid:1", "complete:full",
                                                "step:start"}));
    EXPECT_EQ(model->CurrentStep(), 2);
    EXPECT_EQ(model->StepStartLevel(), 14);
    EXPECT_EQ(Coins(), 100);
}

// Only the collected counter is paid and cleared: 100 + 200 makes 300 coins. The shown counter
// must survive the payout, because the claim animation still needs its value.
TEST_F(PiggyBankControllerTest, APayoutPaysTheCollectedCoinsAndLeavesTheShownOnes) {
    StartedBank();
    model->SetCurrentStep(2);
    model->SetCurrentStepTempProgress(200);
    model->SetCurrentStepProgress(200);
    EXPECT_TRUE(bank->GiveReward());
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(events.front(), "reward:piggy_bank:200:Free:2");
    EXPECT_EQ(model->CurrentStepTempProgress(), 0);
    EXPECT_EQ(model->CurrentStepProgress(), 200) << "the claim animation resets it";
}

TEST_F(PiggyBankControllerTest, ARefusedPayoutChangesNothing) {
    StartedBank();
    // The negative balance is what makes the transaction fail. The step, its 120 coins and the
    // event list must then stay as they were, so the same payout can still be made later.
    player->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, -500}};
    model->SetCurrentStepTempProgress(120);
    EXPECT_FALSE(bank->GiveReward());
    EXPECT_TRUE(log.Contains(PiggyBankController::kTransactionFailed));
    EXPECT_EQ(model->CurrentStep(), 1);
    EXPECT_EQ(model->CurrentStepTempProgress(), 120);
    EXPECT_TRUE(events.empty());
}

TEST_F(PiggyBankControllerTest, ACompletedBankReadsAsItsLastStepAndPaysNoMore) {
    StartedBank();
    for (int step = 1; step <= 3; ++step) ASSERT_TRUE(bank->GiveReward());
    EXPECT_TRUE(bank->IsPiggyBankCompleted());
    // Completion is stored as a step number one past the last, 4 in a bank of three steps. Code
    // that uses the number as an index has to allow for that.
    EXPECT_EQ(model->CurrentStep(), 4);
    // Cleared so that the message looked for below can only come from the step lookup that
    // follows.
    log.Clear();
    EXPECT_EQ(bank->GetCurrentStepData().Last(), 50) << "the last step";
    EXPECT_TRUE(
        log.Contains("PiggyBankSteps array invalid index. PiggyBank Data model current "
                     "step is 4"));
    events.clear();
    log.Clear();
    // Coins placed in a completed bank make a wrong payout visible: the balance would read 140
    // instead of 100.
    model->SetCurrentStepTempProgress(40);
    EXPECT_FALSE(bank->GiveReward());
    EXPECT_TRUE(log.Contains("The bank is completed"));
    EXPECT_EQ(model->CurrentStep(), 4);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(events.empty());
    // Passive, and not restarted before the week's end.
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    EXPECT_TRUE(bank->IsPassive());
    EXPECT_EQ(model->CurrentStep(), 4);
    // The first second at which the week is over. The sequence now replaces the completed bank
    // with a new one at step 1, and the 40 coins left in it are not paid.
    clock->now = PiggyUtc(2025, 3, 17, 8);
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    EXPECT_EQ(model->CurrentStep(), 1);
    EXPECT_EQ(model->PlayerStartingDate(), Now());
    EXPECT_EQ(Coins(), 100) << "a completed bank pays nothing at its end";
}

TEST_F(PiggyBankControllerTest, WithoutItsTutorialTheSequenceStartsNothing) {
    // The fixture begins with the tutorial already shown, so it has to be removed here. A starting
    // date of 0 marks a bank that was never started.
    tutorials->ShownTutorialsClear();
    Create();
    Record();
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    EXPECT_EQ(model->PlayerStartingDate(), 0);
    EXPECT_TRUE(events.empty());
}

// The call that starts a bank ends there and returns no popup, so the map sequence carries on with
// nothing to open.
TEST_F(PiggyBankControllerTest, AfterItsTutorialTheSequenceStartsTheFirstBankSilently) {
    Create();
    Record();
    EXPECT_EQ(bank->SequenceActions(), std::nullopt) << "a restart opens nothing";
    EXPECT_EQ(model->PlayerStartingDate(), Now());
    EXPECT_TRUE(bank->IsPiggyBankActive());
}

// A popup is due when a checkpoint lies above the shown coins and at or below the collected ones.
// Going from 40 to 120 passes the first, from 120 to 200 passes none, and from 120 to 300 passes
// the last.
TEST_F(PiggyBankControllerTest, TheSequenceOpensThePopupWhenACheckpointWasCrossed) {
    StartedBank();
    struct Case {
        const char* what;
        std::int32_t shown;
        std::int32_t collected;
        std::optional<std::string> popup;
        std::string source;
    };
    const std::string popup = PiggyBankController::kPopupName;
    for (const Case& c : {Case{"below the first", 0, 90, std::nullopt, ""},
                          Case{"first crossed", 40, 120, popup, "piggy_sequence_mid"},
                          Case{"first shown", 120, 200, std::nullopt, ""},
                          Case{"last crossed", 120, 300, popup, "piggy_sequence_full"},
                          Case{"both crossed", 0, 300, popup, "piggy_sequence_mid"},
                          Case{"all shown", 300, 300, std::nullopt, ""}}) {
        SCOPED_TRACE(c.what);
        // Both counters are set for every case, so no case depends on the one before it.
        model->SetCurrentStepProgress(c.shown);
        model->SetCurrentStepTempProgress(c.collected);
        events.clear();
        log.Clear();
        EXPECT_EQ(bank->SequenceActions(), c.popup);
        if (c.popup) {
            EXPECT_EQ(events, std::vector<std::string>{"open:" + c.source + ":pb_1"});
            EXPECT_TRUE(log.ContainsExact(PiggyBankPopupEventProvider::kPushLog + c.source));
        } else {
            EXPECT_TRUE(events.empty()) << "no open event";
        }
    }
}

// One coin short of 200 opens nothing. At 200 the popup name is returned, but no event sequence is
// started, which is why the source stays empty.
TEST_F(PiggyBankControllerTest, AFreeStepOpensThePopupOnlyWhenFull) {
    StartedBank();
    model->SetCurrentStep(2);
    model->SetCurrentStepTempProgress(199);
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    model->SetCurrentStepTempProgress(200);
    EXPECT_EQ(bank->SequenceActions(), std::optional<std::string>(PiggyBankController::kPopupName));
    EXPECT_TRUE(events.empty()) << "a free step sends no popup analytics";
    EXPECT_EQ(bank->PopupSource(), "") << "nothing was started";
}

TEST_F(PiggyBankControllerTest, AWeeksEndPaysAFullFreeStepOnceThenStartsAtStepOne) {
    StartedBank();
    model->SetCurrentStep(2);
    model->SetCurrentStepTempProgress(200);
    // One hour past the end. The new bank's starting date is this moment, not the Monday 08:00 at
    // which the old one ended.
    clock->now = PiggyUtc(2025, 3, 17, 9);
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(events.front(), "reward:piggy_bank:200:Free:2");
    EXPECT_EQ(model->CurrentStep(), 1);
    EXPECT_EQ(model->CurrentStepTempProgress(), 0);
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_EQ(model->PlayerStartingDate(), Now());
    // The first call cleared the collected coins and began a new week, so a second one finds
    // nothing to pay.
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    EXPECT_EQ(Coins(), 300) << "once";
}

// A full paid step still has to be bought. Its 300 coins are dropped when the next bank starts and
// the balance stays at 100.
TEST_F(PiggyBankControllerTest, AWeeksEndDropsAPaidStepThatWasNotBought) {
    StartedBank();
    model->SetCurrentStepTempProgress(300);
    clock->now = PiggyUtc(2025, 3, 17, 9);
    bank->SequenceActions();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(model->CurrentStepTempProgress(), 0);
}

// The button returns the popup for either kind of step. Only a paid one also starts an event
// sequence, with the map as its source.
TEST_F(PiggyBankControllerTest, TheMapButtonStartsTheMapSequenceOnlyForAPaidStep) {
    StartedBank();
    EXPECT_EQ(bank->GetMapButtonPopup(), PiggyBankController::kPopupName);
    EXPECT_EQ(events, std::vector<std::string>{"open:piggy_map:pb_1"});
    EXPECT_EQ(bank->PopupSource(), PiggyBankController::kSequenceMap);
    model->SetCurrentStep(2);
    events.clear();
    EXPECT_EQ(bank->GetMapButtonPopup(), PiggyBankController::kPopupName);
    EXPECT_TRUE(events.empty());
}

TEST_F(PiggyBankControllerTest, ASequenceSendsOnlyToTheHandlersSubscribedWhenItStarted) {
    StartedBank();
    auto& provider = bank->GetPiggyBankPopupEventProvider();
    bank->StartEventSequence("piggy_map");
    std::vector<EventListsData> purchases;
    // Subscribed after the sequence began, so the first purchase event passes this handler by. It
    // is included once a new sequence starts.
    auto late = provider.OnPurchase().Subscribe(
        [&](const EventListsData& lists) { purchases.push_back(lists); });
    bank->SendPurchaseEvent();
    EXPECT_TRUE(purchases.empty());
    bank->StartEventSequence("piggy_map");
    bank->SendPurchaseEvent();
    // Stops the test here if the event is absent, because the next lines index into the list.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(*purchases[0].Parameters, (EventListsData::StringList{{"type", "inapp"},
                                                                    {"item_id", "pb_1"},
                                                                    {"popup_source", "piggy_map"},
                                                                    {"FeatureType", "default"}}));
    EXPECT_EQ(*purchases[0].LongParameters, (EventListsData::LongList{{"step", 1}}));
    EXPECT_FALSE(purchases[0].DoubleParameters.has_value());
    EXPECT_EQ(bank->PopupSource(), "") << "a purchase ends its sequence";
}

// Free steps are kind 0 and paid ones 1, except that a paid step in last or third from last place
// is 2. With five steps those places are 5 and 3, so paid step 2 stays at 1.
TEST_F(PiggyBankControllerTest, ThePiggyKindMarksTheLastAndTheThirdFromLast) {
    PiggyBankData five;
    five.StepCount = 5;
    five.PiggyBankSteps = {test::PiggyStep(false, {10}), test::PiggyStep(true, {10}, "a"),
                           test::PiggyStep(true, {10}, "b"), test::PiggyStep(false, {10}),
                           test::PiggyStep(true, {10}, "c")};
    Create(five);
    std::vector<std::int32_t> kinds;
    for (int step = 1; step <= 5; ++step)
        kinds.push_back(bank->GetCurrentPiggyObjectListIndex(step));
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{0, 1, 2, 0, 2}));
}

}  // namespace
}  // namespace pev
