#include "foundation/extensions/int_extensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace pev {
namespace {

TEST(IntExtensionsTest, IncrementUpTo) {
    EXPECT_EQ(IntExtensions::IncrementUpTo(3, 4), 4);
    EXPECT_EQ(IntExtensions::IncrementUpTo(4, 4), 4);
    EXPECT_EQ(IntExtensions::IncrementUpTo(5, 4), 6);
    EXPECT_EQ(IntExtensions::IncrementUpTo(INT_MAX, 4), INT_MIN);  // wraps, no overflow trap
}

TEST(IntExtensionsTest, IncreaseUpTo) {
    struct Case {
        int n, increase, max, expected;
    };
    const Case cases[] = {
        {3, 10, 8, 8},    // clamped to max
        {3, 4, 8, 7},     // plain sum
        {3, -2, 8, 3},    // a negative increase never changes n
        {10, 0, 5, 5},    // already above max: any non-negative increase lowers it
        {10, -1, 5, 10},  // ...but the low test comes first
        {INT_MAX - 1, 5, INT_MAX, INT_MAX - 1},  // the sum wraps below n: n stays
        {INT_MIN, -1, 0, 0},  // a negative increase that wraps reads as a big sum
    };
    for (const auto& c : cases) {
        int n = c.n;
        IntExtensions::IncreaseUpTo(n, c.increase, c.max);
        EXPECT_EQ(n, c.expected) << c.n << " + " << c.increase << " up to " << c.max;
    }
}

TEST(IntExtensionsTest, TryIncreaseUpToRefusesAtMax) {
    int n = 8;
    EXPECT_FALSE(IntExtensions::TryIncreaseUpTo(n, -3, 8));
    EXPECT_EQ(n, 8);
    n = 6;
    EXPECT_TRUE(IntExtensions::TryIncreaseUpTo(n, 5, 8));
    EXPECT_EQ(n, 8);
    n = 6;
    EXPECT_TRUE(IntExtensions::TryIncreaseUpTo(n, -1, 8));
    EXPECT_EQ(n, 6);
}

TEST(IntExtensionsTest, EvenAndOddByTheLowestBit) {
    EXPECT_TRUE(IntExtensions::IsEvenNumber(0));
    EXPECT_TRUE(IntExtensions::IsEvenNumber(-4));
    EXPECT_FALSE(IntExtensions::IsEvenNumber(7));
    EXPECT_TRUE(IntExtensions::IsOddNumber(-3));
    EXPECT_TRUE(IntExtensions::IsOddNumber(INT_MAX));
    EXPECT_FALSE(IntExtensions::IsOddNumber(INT_MIN));
}

TEST(IntExtensionsTest, ToNextMultipleOf) {
    struct Case {
        int n, m, expected;
    };
    const Case cases[] = {
        {7, 5, 10},
        {10, 5, 10},
        {0, 5, 0},
        {-3, 5, 5},
        {-7, 5, 0},
        {7, 0, 0},
        {7, -5, 0},
        {INT_MIN, -1, INT_MIN},
        {INT_MAX, 2, INT_MIN},  // wraps
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntExtensions::ToNextMultipleOf(c.n, c.m), c.expected) << c.n << ", " << c.m;
    }
}

}  // namespace
}  // namespace pev
