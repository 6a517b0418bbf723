/*
 * Checks that a change to several balances lands as a whole or is refused. A transaction copies
 * the real balances when it is made, applies the change to that copy, validates it, runs an
 * optional callback, then writes the amounts back and raises the events. Item and list handlers of
 * the fixture write to one shared vector, so tests can compare the order: changed items first, the
 * list last. The result says whether the amounts landed, not whether the listeners succeeded.
 */
#include "foundation/player_data/transaction.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/mocked_now_scope.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using engine::LogType;
using ConsumableTransaction = Transaction<ConsumableData>;

// Lives start full at 5 of 5, so a grant is clamped and a spend leaves the full state. The other
// two have no cap, and the third mostly serves as a bystander.
ConsumableData Balances(std::int64_t coins = 80, std::int64_t lives = 5) {
    return ConsumableData{
        ConsumableItem(ConsumableNames::VirtualCurrency, coins),
        ConsumableItem(ConsumableNames::Energy, lives, 5),
        ConsumableItem(ConsumableNames::MetaCurrency, 2),
    };
}

// The amount is a difference for Add and Remove but a target for Set. The item has no cap of its
// own; limits come from the real item of that name.
ConsumableData One(const char* name, std::int64_t amount) {
    return ConsumableData{ConsumableItem(name, amount)};
}

// -999 stands for a missing name, so an absent item can't pass for a balance of zero.
std::int64_t AmountOf(const ConsumableData& data, const char* name) {
    auto item = data.Item(name);
    return item ? item->Amount() : -999;
}

class TransactionTest : public ::testing::Test {
  protected:
    TransactionTest() {
        listSub_ = real_.OnChanged(
            [this](ConsumableData&, const ConsumableData&) { events_.push_back("list"); });
        // Handlers are attached to the items present now. An item that joins real_ later leaves no
        // entry of its own in events_.
        for (const auto& item : real_.ConsumableItems) {
            itemSubs_.Add(item->OnChanged([this](ConsumableItem& updated, const ConsumableItem&) {
                events_.push_back(updated.Name());
            }));
        }
    }
    int ListEvents() const {
        return static_cast<int>(std::count(events_.begin(), events_.end(), "list"));
    }

    test::MockedNowScope now_;
    test::LogCapture logs_;
    ConsumableData real_ = Balances();
    std::vector<std::string> events_;
    // Declared after real_ and events_, so the subscriptions are destroyed before the objects
    // their handlers refer to.
    Subscription listSub_;
    SubscriptionBag itemSubs_;
};

TEST_F(TransactionTest, ASpendBeyondTheBalanceIsRefusedWithoutAnEvent) {
    // 80 - 100 gives -20 on the staged copy, so validation fails before anything real is touched.
    EXPECT_FALSE(
        ConsumableTransaction(real_).RemoveThenCommit(One(ConsumableNames::VirtualCurrency, 100)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 80);
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(logs_.Entries().size(), 1u);
    EXPECT_EQ(logs_.Entries()[0].message, "Transaction not valid data couldnt staging ");
    // A refusal is an ordinary log line; an exception is logged as an error.
    EXPECT_EQ(logs_.Entries()[0].type, LogType::Log);
}

TEST_F(TransactionTest, CommitsWriteBackWithOneListEvent) {
    struct Case {
        const char* label;
        enum { Add, Remove, Set } op;
        ConsumableData change;
        std::int64_t coins;
        std::int64_t lives;
        std::vector<std::string> events;
    };
    // Item events follow from the final amounts: a grant of 1 life is clamped from 6 to 5, equals
    // the old value and raises just the list event. Setting lives to 9 also ends at 5 without an
    // item event, although a direct Set on a full item would raise one. A spend skips an unknown
    // name, whereas a grant would add it.
    Case cases[] = {
        {"spend everything",
         Case::Remove,
         One(ConsumableNames::VirtualCurrency, 80),
         0,
         5,
         {"VirtualCurrency", "list"}},
        {"grant at the cap", Case::Add, One(ConsumableNames::Energy, 1), 80, 5, {"list"}},
        {"a name the balances lack is ignored by a spend",
         Case::Remove,
         ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 30),
                        ConsumableItem(ConsumableNames::GPBooster3, 1)},
         50,
         5,
         {"VirtualCurrency", "list"}},
        {"set clamps to the real cap",
         Case::Set,
         ConsumableData{ConsumableItem(ConsumableNames::Energy, 9),
                        ConsumableItem(ConsumableNames::VirtualCurrency, 7)},
         7,
         5,
         {"VirtualCurrency", "list"}},
        {"nothing changes, still one list event",
         Case::Set,
         One(ConsumableNames::VirtualCurrency, 80),
         80,
         5,
         {"list"}},
    };
    for (auto& c : cases) {
        // Resets must come before the transaction is made, since it copies the balances at that
        // point. SetAmount raises nothing, and the clear drops what the previous case recorded.
        real_.Item(ConsumableNames::VirtualCurrency)->SetAmount(80);
        real_.Item(ConsumableNames::Energy)->SetAmount(5);
        events_.clear();
        ConsumableTransaction transaction(real_);
        bool result = false;
        switch (c.op) {
            case Case::Add:
                result = transaction.AddThenCommit(c.change);
                break;
            case Case::Remove:
                result = transaction.RemoveThenCommit(c.change);
                break;
            case Case::Set:
                result = transaction.SetThenCommit(c.change);
                break;
        }
        EXPECT_TRUE(result) << c.label;
        EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), c.coins) << c.label;
        EXPECT_EQ(AmountOf(real_, ConsumableNames::Energy), c.lives) << c.label;
        EXPECT_EQ(events_, c.events) << c.label;
    }
}

TEST_F(TransactionTest, AnUnrelatedNegativeItemBlocksEveryCommitUntilCorrected) {
    // Validation looks at the whole staged copy, so -1 here blocks a grant of coins that doesn't
    // mention this item.
    real_.Item(ConsumableNames::MetaCurrency)->SetAmount(-1);
    EXPECT_FALSE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::VirtualCurrency, 10)));
    EXPECT_FALSE(
        ConsumableTransaction(real_).SetThenCommit(One(ConsumableNames::VirtualCurrency, 10)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 80);
    EXPECT_TRUE(events_.empty());

    // A change that repairs the negative item passes: -1 + 1 gives 0, and zero is valid.
    EXPECT_TRUE(ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::MetaCurrency, 1)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::MetaCurrency), 0);
    EXPECT_TRUE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::VirtualCurrency, 10)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 90);
}

// The sign of the change is not checked, just the outcome: 80 - 5 leaves 75 and passes, 75 - 76
// gives -1 and is refused.
TEST_F(TransactionTest, ANegativeChangeSetIsAppliedAndThenValidated) {
    EXPECT_TRUE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::VirtualCurrency, -5)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 75);
    EXPECT_FALSE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::VirtualCurrency, -76)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 75);
}

TEST_F(TransactionTest, TheCallbackRunsAfterValidationAndBeforeTheChange) {
    std::int64_t coinsSeen = -1;
    ConsumableTransaction transaction(real_, [&] {
        events_.push_back("callback");
        // Reads 80 because the write-back comes after the callback. A callback that needs the new
        // balance can't get it from here.
        coinsSeen = AmountOf(real_, ConsumableNames::VirtualCurrency);
    });
    EXPECT_TRUE(transaction.RemoveThenCommit(One(ConsumableNames::VirtualCurrency, 30)));
    EXPECT_EQ(coinsSeen, 80);
    EXPECT_EQ(events_, (std::vector<std::string>{"callback", "VirtualCurrency", "list"}));

    int calls = 0;
    // A refused spend must not run the callback, or its side effects would belong to a change that
    // did not happen.
    EXPECT_FALSE(ConsumableTransaction(real_, [&] {
                     ++calls;
                 }).RemoveThenCommit(One(ConsumableNames::VirtualCurrency, 100)));
    EXPECT_EQ(calls, 0);
}

TEST_F(TransactionTest, AThrowingCallbackWritesNothing) {
    ConsumableTransaction transaction(real_,
                                      [] { throw std::runtime_error("bookkeeping failed"); });
    // The exception comes before the write-back, so the result is false. A listener that throws
    // after the write-back gives true instead.
    EXPECT_FALSE(transaction.AddThenCommit(One(ConsumableNames::VirtualCurrency, 20)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 80);
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(logs_.Entries().size(), 1u);
    EXPECT_EQ(logs_.Entries()[0].type, LogType::Error);
    EXPECT_EQ(logs_.Entries()[0].message, "Transaction exception!!!! bookkeeping failed");
}

TEST_F(TransactionTest, AGrantOfTimeOnAnExpiredUnlimitedItemStartsFromNow) {
    ConsumableItem unlimited(ConsumableNames::UnlimitedEnergy, now_.Seconds() - 500);
    unlimited.SetIsUnlimited(true);
    real_.ConsumableItems.push_back(std::make_shared<ConsumableItem>(unlimited));
    // The change is a plain item holding a duration; the flag on the staged copy of the real item
    // makes the Add extend time. The base is now, not the end 500 seconds ago, which would give
    // now + 3100.
    EXPECT_TRUE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::UnlimitedEnergy, 3600)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::UnlimitedEnergy), now_.Seconds() + 3600);
}

TEST_F(TransactionTest, OnlyAmountsAreWrittenBack) {
    // The staged spend stamps its own copy of the full lives; the real item keeps its stamp
    // (the life system stamps the real item from its callback).
    real_.Item(ConsumableNames::Energy)->SetLastConsumeTime(7);
    EXPECT_TRUE(ConsumableTransaction(real_).RemoveThenCommit(One(ConsumableNames::Energy, 1)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::Energy), 4);
    EXPECT_EQ(real_.Item(ConsumableNames::Energy)->LastConsumeTime(), 7);
}

TEST_F(TransactionTest, AGrantOfANewNameJoinsTheRealList) {
    EXPECT_TRUE(ConsumableTransaction(real_).AddThenCommit(
        ConsumableData{ConsumableItem(ConsumableNames::GPBooster2, 3),
                       ConsumableItem(ConsumableNames::VirtualCurrency, 20)}));
    ASSERT_EQ(real_.ConsumableItems.size(), 4u);
    const auto& added = real_.ConsumableItems.back();
    EXPECT_EQ(added->Name(), ConsumableNames::GPBooster2);
    EXPECT_EQ(added->Amount(), 3);
    // A new name joins without a cap and without the unlimited flag.
    EXPECT_EQ(added->MaxCount(), -1);
    EXPECT_FALSE(added->IsUnlimited());
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 100);
    // GPBooster2 has no entry because the fixture subscribed to the three starting items. Its
    // arrival is announced through the list event.
    EXPECT_EQ(events_, (std::vector<std::string>{"VirtualCurrency", "list"}));

    // A later grant adds to it like to any other item.
    EXPECT_TRUE(ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::GPBooster2, 2)));
    // Matched by name, so 3 + 2 gives 5 and the list stays at four items.
    EXPECT_EQ(AmountOf(real_, ConsumableNames::GPBooster2), 5);
    EXPECT_EQ(real_.ConsumableItems.size(), 4u);
}

TEST_F(TransactionTest, EveryBalanceLandsBeforeTheFirstEvent) {
    std::int64_t metaSeenByCoinHandler = -1;
    auto sub = real_.Item(ConsumableNames::VirtualCurrency)
                   ->OnChanged([&](ConsumableItem&, const ConsumableItem&) {
                       // Reads another balance from inside the first item event. Writing and
                       // raising item by item would show 2 here instead of 3.
                       metaSeenByCoinHandler = AmountOf(real_, ConsumableNames::MetaCurrency);
                   });
    EXPECT_TRUE(ConsumableTransaction(real_).AddThenCommit(
        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 20),
                       ConsumableItem(ConsumableNames::MetaCurrency, 1)}));
    EXPECT_EQ(metaSeenByCoinHandler, 3);
}

TEST_F(TransactionTest, AFailingListenerDoesNotLeaveAPartialChangeReportedAsRefused) {
    auto sub = real_.Item(ConsumableNames::VirtualCurrency)
                   ->OnChanged([](ConsumableItem&, const ConsumableItem&) {
                       throw std::runtime_error("display failed");
                   });
    // The result must stay true: a caller told that the grant was refused could repeat it and add
    // the 20 coins twice.
    const bool result = ConsumableTransaction(real_).AddThenCommit(
        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 20),
                       ConsumableItem(ConsumableNames::MetaCurrency, 1)});

    // The whole change landed, the remaining events were raised, and the failure is logged.
    EXPECT_TRUE(result);
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(AmountOf(real_, ConsumableNames::MetaCurrency), 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"VirtualCurrency", "MetaCurrency", "list"}));
    EXPECT_TRUE(logs_.ContainsExact("Transaction exception!!!! display failed"));
}

TEST_F(TransactionTest, AFailingListListenerStillCountsAsCommitted) {
    // Stays subscribed for both commits below, so the second also succeeds with a throwing
    // listener.
    auto sub = real_.OnChanged(
        [](ConsumableData&, const ConsumableData&) { throw std::runtime_error("save failed"); });
    EXPECT_TRUE(
        ConsumableTransaction(real_).RemoveThenCommit(One(ConsumableNames::VirtualCurrency, 30)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 50);
    EXPECT_TRUE(logs_.ContainsExact("Transaction exception!!!! save failed"));

    // The list is not left muted by the failure.
    EXPECT_TRUE(
        ConsumableTransaction(real_).RemoveThenCommit(One(ConsumableNames::VirtualCurrency, 10)));
    // One list event from each commit. A mute left on by the exception would have stopped the
    // count at 1.
    EXPECT_EQ(ListEvents(), 2);
}

TEST_F(TransactionTest, ACommitFromAListHandlerRaisesNoSecondListEvent) {
    bool nested = false;
    auto sub = real_.OnChanged([&](ConsumableData& updated, const ConsumableData&) {
        // Guards against endless recursion should the inner commit raise a list event after all.
        if (nested) return;
        nested = true;
        EXPECT_TRUE(
            ConsumableTransaction(updated).AddThenCommit(One(ConsumableNames::MetaCurrency, 1)));
    });
    EXPECT_TRUE(
        ConsumableTransaction(real_).AddThenCommit(One(ConsumableNames::VirtualCurrency, 1)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 81);
    EXPECT_EQ(AmountOf(real_, ConsumableNames::MetaCurrency), 3);
    // Both amounts land, 80 + 1 and 2 + 1, but the inner commit is silent on the list. Other list
    // handlers get no separate call for it.
    EXPECT_EQ(ListEvents(), 1);
}

TEST_F(TransactionTest, TheStagedCopyIsTakenWhenTheTransactionIsMade) {
    // The copy is taken here with 80 coins, so the direct write of 10 on the next line is lost:
    // the result is 85, not 15. Make the transaction right before committing it.
    ConsumableTransaction transaction(real_);
    real_.Item(ConsumableNames::VirtualCurrency)->SetAmount(10);
    // The staged 80 + 5 is what gets written back.
    EXPECT_TRUE(transaction.AddThenCommit(One(ConsumableNames::VirtualCurrency, 5)));
    EXPECT_EQ(AmountOf(real_, ConsumableNames::VirtualCurrency), 85);
}

}  // namespace
}  // namespace pev
