/*
 * Checks the helpers that read an item either as a plain count or, when it is flagged unlimited,
 * as a period whose amount is its end time in seconds. The clock is mocked, so remaining times are
 * exact.
 */
#include "foundation/player_data/consumable_item_extensions.h"

#include <gtest/gtest.h>

#include "foundation/time/mocked_now_scope.h"

namespace pev {
namespace {

TEST(ConsumableItemExtensionsTest, ReadsTimedAndCountedItems) {
    test::MockedNowScope now;
    const std::int64_t t = now.Seconds();
    struct Case {
        const char* label;
        bool unlimited;
        std::int64_t amount;
        bool hasUnlimited;
        std::int64_t remaining;
        std::int64_t normalized;
        std::int64_t forEvent;
    };
    // Remaining time is amount minus now, so t - 50 gives -50 and an amount of 0 gives -t. The
    // period must end strictly after now to count as running. The normalized count is the
    // remaining time or the plain amount, and the event variant raises negatives to 0.
    const Case cases[] = {
        {"running period", true, t + 100, true, 100, 100, 100},
        {"ends right now", true, t, false, 0, 0, 0},
        {"expired period", true, t - 50, false, -50, -50, 0},
        {"never used period", true, 0, false, -t, -t, 0},
        {"plain count", false, 7, false, 0, 7, 7},
        {"plain count far in the future is still a count", false, t + 100, false, 0, t + 100,
         t + 100},
        {"negative count", false, -3, false, 0, -3, 0},
    };
    for (const auto& c : cases) {
        ConsumableItem item("Item", c.amount);
        item.SetIsUnlimited(c.unlimited);
        EXPECT_EQ(ConsumableItemExtensions::HasUnlimited(item), c.hasUnlimited) << c.label;
        EXPECT_EQ(ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(item), c.remaining)
            << c.label;
        EXPECT_EQ(ConsumableItemExtensions::GetNormalizedCount(item), c.normalized) << c.label;
        EXPECT_EQ(ConsumableItemExtensions::GetNormalizedCountForEvent(item), c.forEvent)
            << c.label;
    }
}

TEST(ConsumableItemExtensionsTest, FollowTheClockAsItMoves) {
    test::MockedNowScope now;
    ConsumableItem item("UnlimitedEnergy", now.Seconds() + 10);
    item.SetIsUnlimited(true);
    EXPECT_TRUE(ConsumableItemExtensions::HasUnlimited(item));
    // Ten seconds on, the end time equals now and the period is over; five more give -5.
    now.AdvanceSeconds(10);
    EXPECT_FALSE(ConsumableItemExtensions::HasUnlimited(item));
    now.AdvanceSeconds(5);
    EXPECT_EQ(ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(item), -5);
}

}  // namespace
}  // namespace pev
