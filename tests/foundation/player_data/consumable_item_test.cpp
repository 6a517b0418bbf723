/*
 * Exercises how a consumable item changes its amount and when it tells its subscribers. Tests
 * build an item, attach an EventProbe, change the item through Add, Set or Remove, then compare
 * the amount, the consume stamp and the probe's count. For an unlimited item the amount is an end
 * time in seconds, so those expectations are computed from the mocked clock in the fixture.
 * Uncapped items carry -1 as their cap.
 */
#include "foundation/player_data/consumable_item.h"

#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/time/mocked_now_scope.h"

namespace pev {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Counts the item's events and remembers the last (updated, old) pair.
struct EventProbe {
    // Members are built in declaration order, so sub is set before watched is bound. The handler
    // reads watched, which is why it must not be called during the subscription itself. It also
    // captures this, so a probe has to stay at one address.
    explicit EventProbe(ConsumableItem& item)
        : sub(item.OnChanged([this](ConsumableItem& updated, const ConsumableItem& old) {
              ++count;
              // Compares addresses: a handler given an equal copy of the item would leave this
              // false.
              updatedWasItem = &updated == &watched;
              oldAmount = old.Amount();
              newAmount = updated.Amount();
          })),
          watched(item) {}
    Subscription sub;
    ConsumableItem& watched;
    int count = 0;
    bool updatedWasItem = false;
    // Empty until the first event, so comparing it with a number fails when no event came.
    std::optional<std::int64_t> oldAmount;
    std::optional<std::int64_t> newAmount;
};

// The end time goes in as the plain amount; setting the flag afterwards is what turns it into a
// time.
ConsumableItem UnlimitedItem(std::int64_t endTime) {
    ConsumableItem item("UnlimitedEnergy", endTime);
    item.SetIsUnlimited(true);
    return item;
}

class ConsumableItemTest : public ::testing::Test {
  protected:
    test::MockedNowScope now_;
};

TEST_F(ConsumableItemTest, ConstructorKeepsTheDefaultsOfTheOtherFields) {
    const ConsumableItem item("Energy", 3, 5);
    EXPECT_EQ(item.Name(), "Energy");
    EXPECT_EQ(item.Amount(), 3);
    EXPECT_EQ(item.MaxCount(), 5);
    EXPECT_FALSE(item.IsUnlimited());
    EXPECT_EQ(item.LastConsumeTime(), 0);
    EXPECT_EQ(ConsumableItem("VirtualCurrency", 1).MaxCount(), -1);
}

TEST_F(ConsumableItemTest, AddRespectsTheCap) {
    struct Case {
        const char* label;
        std::int64_t cap;
        std::int64_t amount;
        std::int64_t add;
        std::int64_t expected;
        bool event;
    };
    // With cap 5, 3 + 10 gives 13 and is clamped to 5 with one event. An amount of 7 already above
    // that cap is left at 7, not pulled down. The last row would overflow as 5 + kMax, so the sum
    // has to stop at kMax.
    const Case cases[] = {
        {"at the cap", 5, 5, 1, 5, false},
        {"below the cap, clamped", 5, 3, 10, 5, true},
        {"above the cap, set elsewhere", 5, 7, 1, 7, false},
        {"cap zero", 0, 0, 1, 0, false},
        {"no cap", -1, 3, 1000, 1003, true},
        {"any negative cap means none", -7, 3, 1000, 1003, true},
        {"a negative add lowers a capped item", 5, 3, -1, 2, true},
        {"no wrap-around past the largest amount", -1, 5, kMax, kMax, true},
    };
    for (const auto& c : cases) {
        ConsumableItem item("Energy", c.amount, c.cap);
        EventProbe probe(item);
        item.Add(c.add);
        EXPECT_EQ(item.Amount(), c.expected) << c.label;
        EXPECT_EQ(probe.count, c.event ? 1 : 0) << c.label;
        if (c.event) {
            EXPECT_TRUE(probe.updatedWasItem) << c.label;
            EXPECT_EQ(probe.oldAmount, c.amount) << c.label;
            EXPECT_EQ(probe.newAmount, c.expected) << c.label;
        }
    }
}

TEST_F(ConsumableItemTest, SetClampsAndSkipsAnUnchangedAmount) {
    struct Case {
        const char* label;
        std::int64_t cap;
        std::int64_t amount;
        std::int64_t set;
        std::int64_t expected;
        bool event;
    };
    // The requested value, not the clamped one, is compared with the old amount: 3 over 3 is
    // silent, while 9 over a full 5 ends at 5 again and still raises. There is no lower bound, so
    // -4 is stored as it is.
    const Case cases[] = {
        {"same amount", 5, 3, 3, 3, false},
        {"clamped to the cap", 5, 3, 9, 5, true},
        {"clamped back to the old amount still raises", 5, 5, 9, 5, true},
        {"no cap", -1, 3, 1000, 1000, true},
        {"lowered", 5, 3, -4, -4, true},
    };
    for (const auto& c : cases) {
        ConsumableItem item("Energy", c.amount, c.cap);
        EventProbe probe(item);
        item.Set(c.set);
        EXPECT_EQ(item.Amount(), c.expected) << c.label;
        EXPECT_EQ(probe.count, c.event ? 1 : 0) << c.label;
    }
}

TEST_F(ConsumableItemTest, RemoveFromAFullItemStampsOnlyTheFirstTime) {
    ConsumableItem lives("Energy", 5, 5);
    EventProbe probe(lives);

    lives.Remove(1);
    EXPECT_EQ(lives.Amount(), 4);
    EXPECT_EQ(lives.LastConsumeTime(), now_.Seconds());
    // Kept before the clock moves, because now_.Seconds() is 600 higher afterwards.
    const std::int64_t firstStamp = now_.Seconds();

    now_.AdvanceSeconds(600);
    lives.Remove(1);
    EXPECT_EQ(lives.Amount(), 3);
    // The stamp marks the step from 5 to 4, when the item stopped being full. Going from 4 to 3
    // must not overwrite it.
    EXPECT_EQ(lives.LastConsumeTime(), firstStamp);
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(probe.oldAmount, 4);
}

// Without a cap there is no full state to leave, so the second Remove stamps again 30 seconds
// later. 3 - 5 gives -2 here; refusing an overdraft is the transaction's job.
TEST_F(ConsumableItemTest, RemoveFromAnUncappedItemAlwaysStampsAndHasNoFloor) {
    ConsumableItem coins("VirtualCurrency", 3);
    coins.Remove(5);
    EXPECT_EQ(coins.Amount(), -2);
    EXPECT_EQ(coins.LastConsumeTime(), now_.Seconds());

    now_.AdvanceSeconds(30);
    coins.Remove(1);
    EXPECT_EQ(coins.LastConsumeTime(), now_.Seconds());
}

TEST_F(ConsumableItemTest, RemoveFromACapOtherThanNoneKeepsTheStampBelowIt) {
    // Only the exact value -1 means "no cap" for the stamp rule.
    ConsumableItem odd("Energy", 3, -2);
    // The amount 3 lies above the cap of -2, so a test for "at or above the cap" would stamp here.
    // Add differs: it takes any negative cap as none.
    odd.SetLastConsumeTime(42);
    odd.Remove(1);
    EXPECT_EQ(odd.LastConsumeTime(), 42);
    EXPECT_EQ(odd.Amount(), 2);
}

TEST_F(ConsumableItemTest, UnlimitedAddExtendsTheEndTimeWithoutAnEvent) {
    const std::int64_t now = now_.Seconds();
    struct Case {
        const char* label;
        std::int64_t endTime;
        std::int64_t add;
        std::int64_t expectedEnd;
    };
    // Time is added to the later of now and the end time: now + 100 becomes now + 3700, but now -
    // 50 becomes now + 3600. Zero needs its own guard, or it would lift an expired end time to
    // now.
    const Case cases[] = {
        {"never used", 0, 3600, now + 3600},
        {"expired", now - 50, 3600, now + 3600},
        {"running with 100 s left", now + 100, 3600, now + 3700},
        {"zero adds nothing", now - 50, 0, now - 50},
        {"negative adds nothing", now + 100, -10, now + 100},
    };
    for (const auto& c : cases) {
        ConsumableItem item = UnlimitedItem(c.endTime);
        EventProbe probe(item);
        item.Add(c.add);
        EXPECT_EQ(item.Amount(), c.expectedEnd) << c.label;
        EXPECT_EQ(probe.count, 0) << c.label;
    }
}

TEST_F(ConsumableItemTest, UnlimitedRemoveShortensTheEndTime) {
    ConsumableItem item = UnlimitedItem(now_.Seconds() + 100);
    EventProbe probe(item);
    // Unlike Add, this works on the end time directly and raises an event: now + 100 - 300 gives
    // now - 200, with no stop at now.
    item.Remove(300);
    EXPECT_EQ(item.Amount(), now_.Seconds() - 200);
    EXPECT_EQ(probe.count, 1);
}

TEST_F(ConsumableItemTest, CopyTakesTheFieldsButNotTheSubscribers) {
    ConsumableItem item("Energy", 4, 5);
    item.SetIsUnlimited(true);
    item.SetLastConsumeTime(77);
    EventProbe probe(item);

    ConsumableItem copy = item.Copy();
    EXPECT_EQ(copy.Name(), "Energy");
    EXPECT_EQ(copy.Amount(), 4);
    EXPECT_TRUE(copy.IsUnlimited());
    EXPECT_EQ(copy.LastConsumeTime(), 77);
    EXPECT_EQ(copy.MaxCount(), 5);

    // If the copy had kept the subscribers, this change from 4 to 1 would reach the probe.
    copy.Set(1);
    EXPECT_EQ(probe.count, 0);
    EXPECT_EQ(item.Amount(), 4);
}

// Direct setters bypass the events, so code that uses them must not expect listeners to notice.
// The transaction tests use this to reset balances quietly.
TEST_F(ConsumableItemTest, FieldSettersRaiseNothing) {
    ConsumableItem item("Energy", 4, 5);
    EventProbe probe(item);
    item.SetAmount(1);
    item.SetMaxCount(8);
    item.SetLastConsumeTime(5);
    item.SetIsUnlimited(true);
    item.SetName("Other");
    EXPECT_EQ(probe.count, 0);
}

TEST_F(ConsumableItemTest, AResetSubscriptionStopsTheHandler) {
    ConsumableItem item("VirtualCurrency", 1);
    EventProbe probe(item);
    // Shows that the handler was attached, so the final count of 1 proves that Reset cut it off.
    item.Add(1);
    probe.sub.Reset();
    item.Add(1);
    EXPECT_EQ(probe.count, 1);
}

}  // namespace
}  // namespace pev
