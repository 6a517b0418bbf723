/*
 * Checks helpers for dates and spans: day indexes, comparison within a tolerance, the search for
 * the next given weekday and time, sets of days, clamping, and a value that holds either an
 * instant or a span. The dates are fixed, mostly in the week of Monday 6 May 2024, so no result
 * depends on the current time. Where a call must be refused, the tests look at the error's text,
 * and for bad arguments also at the parameter it names.
 */
#include "foundation/date/date_time_extensions.h"

#include <gtest/gtest.h>

#include "foundation/date/date_time_or_time_span.h"
#include "foundation/date/days.h"
#include "foundation/date/time_span_extensions.h"
#include "foundation/extensions/enum_helper.h"
#include "foundation/extensions/standard_errors.h"
#include "platform/tasks/task_exceptions.h"

namespace pev {
namespace {

TEST(DateTimeExtensionsTest, DayIndexWhenMondayIs0) {
    // 2024-05-06 is a Monday.
    for (int offset = 0; offset < 7; ++offset) {
        // Sunday comes last: offset 6 is 12 May and has index 6, not 0.
        EXPECT_EQ(Extensions::GetDayIndexWhenMondayIs0(DateTime(2024, 5, 6).AddDays(offset)),
                  offset);
    }
}

TEST(DateTimeExtensionsTest, IsApproximately) {
    const DateTime a(2024, 5, 6, 10, 0, 0);
    // The tolerance is inclusive and the order of the two times does not matter: 500 ms apart
    // passes both ways, 501 ms does not.
    EXPECT_TRUE(
        Extensions::IsApproximately(a, a.AddMilliseconds(500), TimeSpan::FromMilliseconds(500)));
    EXPECT_TRUE(
        Extensions::IsApproximately(a.AddMilliseconds(500), a, TimeSpan::FromMilliseconds(500)));
    EXPECT_FALSE(
        Extensions::IsApproximately(a, a.AddMilliseconds(501), TimeSpan::FromMilliseconds(500)));
    EXPECT_TRUE(Extensions::IsNotApproximately(a, a.AddSeconds(2), TimeSpan::FromSeconds(1)));
}

TEST(DateTimeExtensionsTest, NextDayOfWeek) {
    const DateTime monday10(2024, 5, 6, 10, 0, 0);
    struct Case {
        const char* label;
        DayOfWeek day;
        TimeSpan at;
        DateTime expected;
    };
    // The result is strictly later than the given moment. From Monday 10:00, asking for Monday
    // 12:00 stays on 6 May, but Monday 10:00 itself moves a full week to 13 May. For another
    // weekday it is the first one that follows, so Sunday is 12 May both at 0:00 and at 23:00.
    const Case cases[] = {
        {"same day, later", DayOfWeek::Monday, TimeSpan(12, 0, 0), DateTime(2024, 5, 6, 12, 0, 0)},
        {"same day, same time", DayOfWeek::Monday, TimeSpan(10, 0, 0),
         DateTime(2024, 5, 13, 10, 0, 0)},
        {"same day, earlier", DayOfWeek::Monday, TimeSpan(9, 0, 0), DateTime(2024, 5, 13, 9, 0, 0)},
        {"later in the week", DayOfWeek::Wednesday, TimeSpan(8, 0, 0),
         DateTime(2024, 5, 8, 8, 0, 0)},
        {"wraps to next week", DayOfWeek::Sunday, TimeSpan(0, 0, 0),
         DateTime(2024, 5, 12, 0, 0, 0)},
        {"day before", DayOfWeek::Sunday, TimeSpan(23, 0, 0), DateTime(2024, 5, 12, 23, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::GetNextDayOfWeek(monday10, c.day, c.at), c.expected) << c.label;
    }
    // The result keeps the kind of the input. This needs its own check, because comparing two
    // DateTime values ignores the kind.
    const DateTime utc = DateTime::SpecifyKind(monday10, DateTimeKind::Utc);
    EXPECT_EQ(Extensions::GetNextDayOfWeek(utc, DayOfWeek::Friday, 18, 30, 0).Kind(),
              DateTimeKind::Utc);
    EXPECT_EQ(Extensions::GetNextDayOfWeek(utc, DayOfWeek::Friday, 18, 30, 15),
              DateTime(2024, 5, 10, 18, 30, 15));
}

TEST(DateTimeExtensionsTest, NextDayOfWeekChecksItsArguments) {
    const DateTime now(2024, 5, 6);
    struct Case {
        int hour, minute, second;
        const char* param;
        const char* range;
    };
    // Each part is tried just outside its range. In the last case all three are wrong and the
    // error names the hour, so the hour is checked first.
    for (const Case& c : {Case{24, 0, 0, "hour", "[0, 23]"}, Case{-1, 0, 0, "hour", "[0, 23]"},
                          Case{0, 60, 0, "minute", "[0, 59]"}, Case{0, 0, 60, "second", "[0, 59]"},
                          Case{24, 60, 60, "hour", "[0, 23]"}}) {
        try {
            Extensions::GetNextDayOfWeek(now, DayOfWeek::Monday, c.hour, c.minute, c.second);
            // ADD_FAILURE does not leave the test as FAIL does, so the remaining cases still run.
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
            EXPECT_NE(std::string(e.what()).find(std::string("Value is out of range: ") + c.range),
                      std::string::npos);
        }
    }
    // The values sit right at the edges: 24 hours is the first one too large, and one tick below
    // zero is the first one too small.
    for (TimeSpan bad : {TimeSpan::FromHours(24), TimeSpan::FromTicks(-1)}) {
        try {
            Extensions::GetNextDayOfWeek(now, DayOfWeek::Monday, bad);
            ADD_FAILURE() << bad.ToString();
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "timeOfDay");
            EXPECT_NE(std::string(e.what()).find("Value is out of range: [0, 24) hours"),
                      std::string::npos);
        }
    }
}

TEST(DaysTest, WeekdayAndWeekendSets) {
    struct Case {
        Days days;
        bool weekday, weekend;
    };
    // A set counts as weekday or weekend only if its days all belong to that group, so Friday with
    // Saturday is neither. Any is the exception and counts as both, while None counts as neither.
    const Case cases[] = {
        {Days::None, false, false},   {Days::Any, true, true},
        {Days::Monday, true, false},  {Days::Monday | Days::Friday, true, false},
        {Days::Weekday, true, false}, {Days::Saturday, false, true},
        {Days::Weekend, false, true}, {Days::Friday | Days::Saturday, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaysExtensions::IsWeekday(c.days), c.weekday) << static_cast<int>(c.days);
        EXPECT_EQ(DaysExtensions::IsWeekend(c.days), c.weekend) << static_cast<int>(c.days);
    }
    // The seven days plus None, Any, Weekday and Weekend make 11. A new enum value changes this
    // number.
    EXPECT_EQ(EnumHelper::GetValuesArray<Days>().size(), 11u);
}

TEST(TimeSpanExtensionsTest, Clamp) {
    const TimeSpan min = TimeSpan::FromSeconds(1), max = TimeSpan::FromSeconds(5);
    EXPECT_EQ(TimeSpanExtensions::Clamp(TimeSpan::Zero, min, max), min);
    EXPECT_EQ(TimeSpanExtensions::Clamp(TimeSpan::FromSeconds(9), min, max), max);
    // Both bounds are inclusive: a value equal to one of them comes back unchanged.
    EXPECT_EQ(TimeSpanExtensions::Clamp(min, min, max), min);
    EXPECT_EQ(TimeSpanExtensions::Clamp(max, min, max), max);
    EXPECT_EQ(TimeSpanExtensions::Clamp(TimeSpan::FromSeconds(3), min, max),
              TimeSpan::FromSeconds(3));
}

TEST(DateTimeOrTimeSpanTest, EachKindAnswersOnlyItsOwnGetter) {
    // A default-constructed value holds neither kind. Even the IsDateTime and IsTimeSpan queries
    // throw on it, so callers that may hold such a value must ask IsValid first.
    const DateTimeOrTimeSpan invalid;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_THROW(invalid.IsDateTime(), tasks::InvalidOperationException);
    EXPECT_THROW(invalid.IsTimeSpan(), tasks::InvalidOperationException);
    try {
        invalid.DateTime();
        FAIL();
    } catch (const tasks::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The DateTimeOrTimeSpan is invalid.");
    }

    const DateTimeOrTimeSpan instant(DateTime(2024, 5, 6));
    EXPECT_TRUE(instant.IsValid());
    EXPECT_TRUE(instant.IsDateTime());
    EXPECT_FALSE(instant.IsTimeSpan());
    EXPECT_EQ(instant.DateTime(), DateTime(2024, 5, 6));
    // Asking for the other kind throws instead of converting, and the message names the kind that
    // is really held.
    try {
        instant.TimeSpan();
        FAIL();
    } catch (const tasks::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The DateTimeOrTimeSpan is DateTime.");
    }

    const DateTimeOrTimeSpan span(TimeSpan::FromMinutes(3));
    EXPECT_TRUE(span.IsTimeSpan());
    EXPECT_EQ(span.TimeSpan(), TimeSpan::FromMinutes(3));
    // The same rule from the other side: a stored span of three minutes is never turned into an
    // instant.
    try {
        span.DateTime();
        FAIL();
    } catch (const tasks::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The DateTimeOrTimeSpan is TimeSpan.");
    }
}

}  // namespace
}  // namespace pev
