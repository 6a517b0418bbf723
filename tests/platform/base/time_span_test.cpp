/*
 * Tests a signed duration held as a count of ticks, 10,000 to the millisecond. The first three
 * tests build spans from parts or from fractional units, then read them back as parts, totals or
 * ticks and push them past their limits. The last two turn spans into text, first with formats
 * that work and then with ones that must throw. Each test makes its own values and shares no
 * state.
 */
#include "platform/base/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace pev {
namespace {

TEST(TimeSpanTest, PartsCarryTheSignAndTotalsAreWholeSpans) {
    TimeSpan span(1, 2, 3, 4, 5);
    // Worked through: 26 hours, 1,563 minutes, 93,784 seconds, 93,784,005 milliseconds, so
    // 937,840,050,000 ticks.
    EXPECT_EQ(span.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);

    // Parts are cut toward zero, so each one carries the minus sign. Rounding down would give -2
    // days and positive remainders instead.
    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -span.TotalSeconds());
    EXPECT_EQ(negative.Duration(), span);

    // Three arguments mean hours, minutes and seconds. Hours past 23 carry over, so 26 hours read
    // as 1 day and 2 hours.
    EXPECT_EQ(TimeSpan(26, 3, 4).Days(), 1);
    EXPECT_EQ(TimeSpan(26, 3, 4).Hours(), 2);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(5).TotalMilliseconds(), 5000.0);
}

TEST(TimeSpanTest, FromUnitsKeepFractionsToTheTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(5), TimeSpan(0, 0, 5));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.25).Ticks(), -12'500);
    // Four arguments start at days: 1.25 days is 1 day and 6 hours.
    EXPECT_EQ(TimeSpan::FromDays(-1.25), -TimeSpan(1, 6, 0, 0));
    EXPECT_EQ(TimeSpan::FromHours(0.5), TimeSpan(0, 30, 0));
    EXPECT_EQ(TimeSpan::FromTicks(7).Ticks(), 7);
    // NaN, infinity and values too large for the tick count all end in the same exception type.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()),
                 std::overflow_error);
    // The constructor from parts reports its range with out_of_range, not with the overflow_error
    // of the From functions.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpanTest, ArithmeticComparesAndOverflowsClearly) {
    TimeSpan a = TimeSpan::FromSeconds(90);
    TimeSpan b = TimeSpan::FromMinutes(1);
    EXPECT_EQ(a - b, TimeSpan::FromSeconds(30));
    EXPECT_EQ(b - a, TimeSpan::FromSeconds(-30));
    EXPECT_EQ(a + b, TimeSpan::FromSeconds(150));
    EXPECT_EQ(a * 2.0, TimeSpan::FromMinutes(3));
    EXPECT_EQ(a / 3.0, TimeSpan::FromSeconds(30));
    // Dividing by a span gives a plain ratio, 90 s / 60 s = 1.5, while dividing by a number gives
    // another span.
    EXPECT_DOUBLE_EQ(a / b, 1.5);
    EXPECT_GT(a, b);
    EXPECT_LT(-a, TimeSpan::Zero);
    EXPECT_LT(TimeSpan::MinValue, TimeSpan::Zero);

    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // The lowest value lies further from zero than the highest, so it has no positive counterpart
    // and both calls must throw.
    EXPECT_THROW(TimeSpan::MinValue.Negate(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue * 2.0, std::overflow_error);
}

TEST(TimeSpanTest, FormatsAsTheGameWritesThem) {
    const TimeSpan dayAndHalfSecond = TimeSpan(1, 2, 3, 4, 500);
    const TimeSpan hoursOver24 = TimeSpan(26, 3, 4);
    const TimeSpan minusFiveThree = -TimeSpan(0, 5, 3);
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // The "c" form shows days and fraction only when they are not zero, while "G" always shows
    // both. In custom forms "hh" is the hour part, so 26 hours give "02", and the sign is not
    // printed. "FFF" drops trailing zeros but keeps the literal point.
    const Case cases[] = {
        {dayAndHalfSecond, "c", "1.02:03:04.5000000"},
        {TimeSpan(0, 0, 5), "c", "00:00:05"},
        {-TimeSpan(0, 0, 5), "c", "-00:00:05"},
        {dayAndHalfSecond, "g", "1:2:03:04.5"},
        {TimeSpan(2, 3, 4), "g", "2:03:04"},
        {dayAndHalfSecond, "G", "1:02:03:04.5000000"},
        {-TimeSpan(2, 3, 4), "G", "-0:02:03:04.0000000"},
        {hoursOver24, "hh\\:mm\\:ss", "02:03:04"},
        {TimeSpan(0, 3, 4), "mm\\:ss", "03:04"},
        {TimeSpan(2, 5, 7, 0), "dd\\:hh\\:mm", "02:05:07"},
        {TimeSpan(2, 5, 7, 0), "d' d 'h' h'", "2 d 5 h"},
        {hoursOver24, "%h", "2"},
        {minusFiveThree, "mm\\:ss", "05:03"},
        {dayAndHalfSecond, "ss\\.fff", "04.500"},
        {dayAndHalfSecond, "ss\\.FFF", "04.5"},
        {TimeSpan(0, 0, 4), "ss\\.FFF", "04."},
        {TimeSpan(123, 0, 0, 0), "dddd", "0123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.span.ToString(c.format), c.expected);
    }
    EXPECT_EQ(dayAndHalfSecond.ToString(), "1.02:03:04.5000000");
}

TEST(TimeSpanTest, MalformedFormatsThrow) {
    // Separators need a backslash or quotes, even a space. The other formats repeat a letter too
    // often, leave a quote, backslash or percent sign unfinished, or use an unknown letter.
    const char* formats[] = {"hh:mm", "hhh", "'open", "ss\\", "fffffffff", "x", "%", "yy", "mm ss"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        EXPECT_THROW(TimeSpan(1, 2, 3).ToString(format), FormatError);
    }
}

}  // namespace
}  // namespace pev
