/*
 * Checks a date stored as a count of 100-nanosecond ticks since the start of year 1, with a label
 * that says whether it is UTC, local or unspecified. Calendar parts, arithmetic, Unix time and
 * conversions between kinds are compared with known values, especially at both ends of the range.
 * Equality ignores the label, so tests that care about it check Kind() separately. The device zone
 * is pinned only where a conversion between kinds needs it.
 */
#include "platform/base/date_time.h"

#include "platform/base/time_zone.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pev {
namespace {

using Kind = DateTimeKind;

TEST(DateTimeTest, CalendarPartsOfKnownDates) {
    // The expected parts are written out by hand and not computed, so a mistake shared by
    // constructor and getters can't hide.
    struct Case {
        DateTime value;
        std::int64_t ticks;
        int year, month, day, hour, minute, second, millisecond, dayOfYear;
        DayOfWeek weekday;
    };
    // The rows include a leap day (31 + 29 makes it day 60), the last day of a leap year (day 366)
    // and the last millisecond of a year, whose ticks end 10,000 short of the next midnight.
    // MaxValue shows 999 milliseconds because the getter cuts off the remaining ticks.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0, 1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000, 1970, 1, 1, 0, 0, 0, 0, 1,
         DayOfWeek::Thursday},
        {DateTime(2024, 2, 29, 13, 45, 30, 250), 638'448'111'302'500'000, 2024, 2, 29, 13, 45, 30,
         250, 60, DayOfWeek::Thursday},
        {DateTime(2023, 12, 31, 23, 59, 59, 999), 638'396'639'999'990'000, 2023, 12, 31, 23, 59, 59,
         999, 365, DayOfWeek::Sunday},
        {DateTime(2000, 12, 31), 631'138'176'000'000'000, 2000, 12, 31, 0, 0, 0, 0, 366,
         DayOfWeek::Sunday},
        {DateTime::MaxValue, DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 999, 365,
         DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(c.value.Ticks(), c.ticks);
        EXPECT_EQ(c.value.Year(), c.year);
        EXPECT_EQ(c.value.Month(), c.month);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.Hour(), c.hour);
        EXPECT_EQ(c.value.Minute(), c.minute);
        EXPECT_EQ(c.value.Second(), c.second);
        EXPECT_EQ(c.value.Millisecond(), c.millisecond);
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.value.DayOfWeek(), c.weekday);
    }
}

// Walks every day of the calendar: each day must follow the previous one by exactly one
// day-of-month, month or year step, and rebuild to the same ticks.
TEST(DateTimeTest, EveryDayFollowsThePreviousOne) {
    // The expected date is kept by simple counting, apart from the tick arithmetic under test. Day
    // 0 is Monday, 1 January of year 1.
    int year = 1, month = 1, day = 1;
    DayOfWeek weekday = DayOfWeek::Monday;
    // MaxTicks is the last tick of the last day, so the division gives the index of that day, and
    // one more gives the number of days.
    const std::int64_t days = DateTime::MaxTicks / TimeSpan::TicksPerDay + 1;
    for (std::int64_t n = 0; n < days; ++n) {
        DateTime value(n * TimeSpan::TicksPerDay);
        // ASSERT stops at the first wrong day; EXPECT would report one failure for almost each of
        // the several million days that follow.
        ASSERT_EQ(value.Year(), year) << n;
        ASSERT_EQ(value.Month(), month) << n;
        ASSERT_EQ(value.Day(), day) << n;
        ASSERT_EQ(value.DayOfWeek(), weekday) << n;
        ASSERT_EQ(DateTime(year, month, day).Ticks(), value.Ticks()) << n;
        // Sunday is 0 and Saturday is 6, so the remainder takes Saturday back to Sunday.
        weekday = static_cast<DayOfWeek>((static_cast<int>(weekday) + 1) % 7);
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The counter moves on once more after 31 December 9999, which shows that the walk ended
    // exactly on the last day.
    EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // A century year is a leap year only when 400 divides it, so 1900 and 2100 are not and 2000
    // is.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    // The arguments are checked before use, so a month of 13 throws and doesn't wrap into the next
    // year.
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTimeTest, InvalidDatesAreRejected) {
    // Parts are never carried over: 29 February 2023 doesn't become 1 March, and hour 24 doesn't
    // become the next midnight.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A single argument is a tick count, so these two lines test the first value below the range
    // and the first above it.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, AddMonthsClampsToTheMonthEnd) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    // The day is kept where the target month has it and otherwise becomes the month's last day.
    // For 30 November 2024 plus 15 months the target is February 2026, so the day becomes 28.
    // Going back 13 months from January 2024 crosses two year ends and lands in December 2022. The
    // time of day stays as it was.
    const Case cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2024, 11, 30), 15, DateTime(2026, 2, 28)},
        {DateTime(2024, 2, 29, 18, 30, 15), 12, DateTime(2025, 2, 28, 18, 30, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(c.start.AddMonths(c.months).Ticks(), c.expected.Ticks());
    }
    // Years follow the same rule as months, so 29 February falls back to the 28th unless the
    // target is a leap year.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
}

TEST(DateTimeTest, AddsKeepFractionsToTheTick) {
    DateTime start(2024, 1, 1);
    EXPECT_EQ((start.AddSeconds(1.5) - start).Ticks(), 15'000'000);
    EXPECT_EQ((start.AddMilliseconds(0.0001) - start).Ticks(), 1);
    EXPECT_EQ(start.AddDays(-0.5), DateTime(2023, 12, 31, 12, 0, 0));
    EXPECT_EQ(start.AddHours(36), DateTime(2024, 1, 2, 12, 0, 0));
    EXPECT_EQ(start.AddMinutes(-90), DateTime(2023, 12, 31, 22, 30, 0));
    EXPECT_EQ(start + TimeSpan(1, 0, 0, 1), DateTime(2024, 1, 2, 0, 0, 1));
    // 2023 has 365 days, so going back 366 from 1 January 2024 reaches the last day of 2022.
    EXPECT_EQ(start - TimeSpan::FromDays(366), DateTime(2022, 12, 31));
}

TEST(DateTimeTest, ArithmeticOutOfRangeThrows) {
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.AddYears(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddMonths(-1), std::out_of_range);
    // 120001 months is more than 10,000 years, longer than the whole calendar, so no start date
    // could make it valid.
    EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(120001), std::out_of_range);
    // This many days can't be held in a 64-bit tick count, and converting such a double to an
    // integer is undefined, so the range has to be tested first.
    EXPECT_THROW(DateTime(2024, 1, 1).AddDays(1e300), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    // Here both operands are valid and only their sum is out of range.
    EXPECT_THROW(DateTime::MaxValue + TimeSpan::MaxValue, std::out_of_range);
    // The limit itself is a legal result, so the range check must include it.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(0), DateTime::MaxValue);
}

TEST(DateTimeTest, KindSurvivesArithmeticAndIsIgnoredByComparisons) {
    // Both values have the same clock reading and different kinds, so each comparison below shows
    // whether the kind has any influence.
    DateTime utc(2024, 5, 1, 10, 0, 0, Kind::Utc);
    DateTime local(2024, 5, 1, 10, 0, 0, Kind::Local);
    EXPECT_EQ(utc.AddDays(1).Kind(), Kind::Utc);
    EXPECT_EQ(local.AddMonths(1).Kind(), Kind::Local);
    EXPECT_EQ(utc.Date().Kind(), Kind::Utc);
    EXPECT_EQ((utc + TimeSpan::FromHours(1)).Kind(), Kind::Utc);
    EXPECT_EQ(local.AddTicks(5).Kind(), Kind::Local);

    EXPECT_EQ(utc, local);
    // Subtraction works on the raw ticks and doesn't convert to a common zone first.
    EXPECT_EQ(utc - local, TimeSpan::Zero);
    EXPECT_LT(local, utc.AddTicks(1));
    EXPECT_EQ(DateTime::SpecifyKind(local, Kind::Utc).Kind(), Kind::Utc);
    // Relabelling is not a conversion: the ticks stay the same and only the kind changes.
    EXPECT_EQ(DateTime::SpecifyKind(local, Kind::Utc).Ticks(), local.Ticks());
}

TEST(DateTimeTest, DateAndTimeOfDay) {
    DateTime value(2024, 5, 1, 10, 20, 30, 400, Kind::Local);
    EXPECT_EQ(value.Date(), DateTime(2024, 5, 1));
    // The five arguments of TimeSpan start with days, so the leading 0 is not the hour.
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 10, 20, 30, 400));
    EXPECT_EQ(DateTime::MaxValue.Date(), DateTime(9999, 12, 31));
}

TEST(DateTimeTest, UnixSecondsConvertBothWaysAtTheBounds) {
    // The largest and smallest second counts that fit the calendar; one step beyond either throws,
    // as the end of the test checks.
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300799),
              DateTime(9999, 12, 31, 23, 59, 59, Kind::Utc));
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800), DateTime::MinValue);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), Kind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1704067200), DateTime(2024, 1, 1, 0, 0, 0, Kind::Utc));

    // MaxValue lies a fraction of a second past this count, and the fraction is dropped.
    EXPECT_EQ(DateTime::MaxValue.ToUnixSeconds(), 253402300799);
    EXPECT_EQ(DateTime::MinValue.ToUnixSeconds(), -62135596800);
    EXPECT_EQ(DateTime::UnixEpoch.ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300799).ToUnixSeconds(), 253402300799);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800).ToUnixSeconds(), -62135596800);
    // Fractions go toward the past on both sides of the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    // Half a second before the epoch gives -1 and not 0, while 0.999 seconds after it still gives
    // 0.
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 999).ToUnixSeconds(), 0);
    // The kind plays no part in the raw conversion.
    EXPECT_EQ(DateTime(1970, 1, 2, Kind::Local).ToUnixSeconds(), 86400);

    EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801), std::out_of_range);
}

TEST(DateTimeTest, UnixMillisecondsConvertBothWays) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1704067200500),
              DateTime(2024, 1, 1, 0, 0, 0, 500, Kind::Utc));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(253402300799999).ToUnixMilliseconds(),
              253402300799999);
    EXPECT_EQ(DateTime::MinValue.ToUnixMilliseconds(), -62135596800000);
    // 5000 ticks is half a millisecond, so the value lies 0.5 ms before the epoch and rounds down
    // to -1. Plain integer division would cut it to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).AddTicks(5000).ToUnixMilliseconds(), -1);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253402300800000), std::out_of_range);
}

TEST(DateTimeTest, KindConversionsUseTheTimeZone) {
    // Fixed at +2, so a conversion to UTC takes two hours off and one to local time adds them.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    DateTime wall(2024, 5, 1, 12, 0, 0);

    DateTime fromLocal = DateTime::SpecifyKind(wall, Kind::Local).ToUniversalTime();
    EXPECT_EQ(fromLocal, DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(fromLocal.Kind(), Kind::Utc);
    // Unspecified counts as local on the way to UTC...
    EXPECT_EQ(wall.ToUniversalTime(), DateTime(2024, 5, 1, 10, 0, 0));
    // ...and as UTC on the way to local.
    EXPECT_EQ(wall.ToLocalTime(), DateTime(2024, 5, 1, 14, 0, 0));
    // The result is labelled local, so a second conversion leaves it alone and doesn't add the
    // offset twice.
    EXPECT_EQ(wall.ToLocalTime().Kind(), Kind::Local);

    DateTime utc = DateTime::SpecifyKind(wall, Kind::Utc);
    // Converting a value to the kind it already has changes nothing.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 5, 1, 14, 0, 0));
    DateTime local = DateTime::SpecifyKind(wall, Kind::Local);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime().ToLocalTime(), local);

    // Near the ends the conversions clamp instead of failing.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, Kind::Utc).ToLocalTime(),
              DateTime::MaxValue);
    // Two hours before the first date doesn't exist, so the result stays at the minimum.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue, Kind::Local).ToUniversalTime(),
              DateTime::MinValue);
}

TEST(DateTimeTest, LocalCalendarHelpers) {
    // Indexed by DayOfWeek, where Sunday is 0. Sunday moves to the end as 6 and the other days
    // drop by one.
    const int expected[] = {6, 0, 1, 2, 3, 4, 5};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(DayIndexWhenMondayIs0(static_cast<DayOfWeek>(d)), expected[d]);

    TimeZoneOverrideScope zone(TimeSpan::FromHours(3));
    // Sunday 22:00 UTC is already Monday 01:00 locally.
    DateTime sundayNightUtc(2024, 5, 5, 22, 0, 0, Kind::Utc);
    EXPECT_EQ(sundayNightUtc.DayOfWeek(), DayOfWeek::Sunday);
    // The value is converted to local time before the weekday is taken, which gives Monday, index
    // 0, though the UTC weekday is Sunday.
    EXPECT_EQ(LocalDayIndexWhenMondayIs0(sundayNightUtc), 0);
    // The time is cut off after the conversion; doing it before would give midnight of 5 May.
    DateTime midnight = LocalMidnight(sundayNightUtc);
    EXPECT_EQ(midnight, DateTime(2024, 5, 6));
    EXPECT_EQ(midnight.Kind(), Kind::Local);
    // A local value is not shifted again. Adding three hours to 23:00 would wrongly make it
    // Monday.
    EXPECT_EQ(LocalDayIndexWhenMondayIs0(DateTime(2024, 5, 5, 23, 0, 0, Kind::Local)), 6);

    // The result is midnight of the day before, so 15:00 is dropped while the kind is kept. 2024
    // is a leap year, hence 29 February.
    DateTime previous = PreviousDay(DateTime(2024, 3, 1, 15, 0, 0, Kind::Utc));
    EXPECT_EQ(previous, DateTime(2024, 2, 29));
    EXPECT_EQ(previous.Kind(), Kind::Utc);
    // No day comes before the first one, and this helper throws where the conversions to local and
    // UTC time clamp.
    EXPECT_THROW(PreviousDay(DateTime::MinValue), std::out_of_range);
}

}  // namespace
}  // namespace pev
