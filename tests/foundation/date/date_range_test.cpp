/*
 * Tests two ranges with a shared rule, start inside and end outside: one works on local calendar
 * dates, the other on UTC instants. A range may repeat every year, in which case the year of the
 * tested value no longer matters. The tests also cover reading and writing as JSON, where the two
 * classes differ in accepted formats, in the kind given to the dates and in whether the time of
 * day survives.
 */
#include "foundation/date/date_range.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/date/date_time_utc_range.h"
#include "foundation/save/pev_encryptor.h"
#include "platform/base/json_fields.h"
#include "platform/base/time_zone.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// The result is not marked as UTC, and ContainsUtc refuses it. Tests that need a certain kind set
// it with SpecifyKind.
DateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return DateTime(y, m, d, h, min, s);
}

// 29 February does not exist in 2023, so for a repeating range of that year it counts as 28
// February. That puts it outside the range ending on the 28th and inside the one starting on it.
TEST(DateRangeTest, Containment) {
    struct Case {
        const char* label;
        DateTime start, end;
        bool repeating;
        DateTime value;
        bool contained;
    };
    // A repeating range compares month and day: 1 to 10 March 2023 contains 5 March 2030. If it
    // runs over the new year, a value counts when it is on or after the start day or before the
    // end day, so for 20 December to 5 January both 25 December and 2 January are inside. A
    // repeating range longer than a year contains the tested days wherever they fall.
    const Case cases[] = {
        {"start is inside", D(2024, 5, 1), D(2024, 5, 8), false, D(2024, 5, 1), true},
        {"last second inside", D(2024, 5, 1), D(2024, 5, 8), false, D(2024, 5, 7, 23, 59, 59),
         true},
        {"end is outside", D(2024, 5, 1), D(2024, 5, 8), false, D(2024, 5, 8), false},
        {"other year, not repeating", D(2024, 5, 1), D(2024, 5, 8), false, D(2025, 5, 3), false},
        {"same-year repeat", D(2023, 3, 1), D(2023, 3, 10), true, D(2030, 3, 5), true},
        {"same-year repeat, end", D(2023, 3, 1), D(2023, 3, 10), true, D(2030, 3, 10), false},
        {"over the year end, December", D(2023, 12, 20), D(2024, 1, 5), true, D(2030, 12, 25),
         true},
        {"over the year end, January", D(2023, 12, 20), D(2024, 1, 5), true, D(2031, 1, 2), true},
        {"over the year end, at the end", D(2023, 12, 20), D(2024, 1, 5), true, D(2030, 1, 5),
         false},
        {"over the year end, before start", D(2023, 12, 20), D(2024, 1, 5), true, D(2030, 12, 19),
         false},
        {"over the year end, start itself", D(2023, 12, 20), D(2024, 1, 5), true, D(2030, 12, 20),
         true},
        {"29 February moves to 28, the end", D(2023, 2, 20), D(2023, 2, 28), true, D(2028, 2, 29),
         false},
        {"29 February of a range year", D(2023, 2, 28), D(2023, 3, 1), true, D(2024, 2, 29), true},
        {"a year and some days", D(2023, 5, 1), D(2024, 5, 10), true, D(2030, 9, 1), true},
        {"longer than a year", D(2023, 5, 1), D(2024, 7, 1), true, D(2030, 1, 1), true},
        {"empty range", D(2024, 5, 1), D(2024, 5, 1), false, D(2024, 5, 1), false},
    };
    for (const auto& c : cases) {
        // The starts and ends in the table are at midnight, so dropping their time of day changes
        // nothing and both classes must agree on each row.
        EXPECT_EQ(DateRange(c.start, c.end, c.repeating).Contains(c.value), c.contained) << c.label;
        const DateTimeUtcRange utc(c.start, c.end, c.repeating);
        EXPECT_EQ(utc.Contains(c.value), c.contained) << "utc: " << c.label;
    }
}

TEST(DateRangeTest, AStartAfterTheEndIsRefusedNamingBothDates) {
    try {
        DateRange(D(2024, 5, 8), D(2024, 5, 1), false);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Start date 2024-05-08 is later than end date 2024-05-01.");
    }
    try {
        DateTimeUtcRange(D(2024, 5, 8, 10), D(2024, 5, 1), false);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        // This message is day first and includes the time, so 08/05/2024 is 8 May. The 10:00 shows
        // that the UTC range keeps the hour.
        EXPECT_STREQ(e.what(),
                     "Start date 08/05/2024 10:00:00 is later than end date 01/05/2024 00:00:00.");
    }
}

TEST(DateRangeTest, ReadFromDataAsLocalDates) {
    // Three hours off UTC makes a stray conversion visible: local midnight on 1 May is 21:00 on 30
    // April in UTC, which would change the date.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(3));
    DateRange range;
    // The two dates use different formats on purpose. The second is day first, and its 18:00 is
    // dropped.
    ASSERT_TRUE(json::DeserializeInto(
        R"({"_start":"2024-05-01","_end":"08/05/2024 18:00","_isRepeating":true})", range));
    EXPECT_EQ(range.Start(), D(2024, 5, 1));
    EXPECT_EQ(range.End(), D(2024, 5, 8));  // the date part
    EXPECT_EQ(range.Start().Kind(), DateTimeKind::Local);
    EXPECT_TRUE(range.IsRepeating());
    EXPECT_EQ(range.ToString(), "(2024-05-01-2024-05-08)");
    EXPECT_EQ(range, DateRange(D(2024, 5, 1), D(2024, 5, 8), true));
    // Equality includes the repeating flag, not just the two dates.
    EXPECT_FALSE(range == DateRange(D(2024, 5, 1), D(2024, 5, 8), false));

    // A date that cannot be read does not fail the call; it becomes 1 January 1970, still marked
    // as local.
    DateRange unreadable;
    ASSERT_TRUE(json::DeserializeInto(R"({"_start":"someday","_end":"2024-05-08"})", unreadable));
    EXPECT_EQ(unreadable.Start(), D(1970, 1, 1));
    EXPECT_EQ(unreadable.Start().Kind(), DateTimeKind::Local);

    // The order of the dates is checked on reading too, so data cannot bring in a range that the
    // constructor would refuse.
    DateRange reversed;
    EXPECT_THROW(json::DeserializeInto(R"({"_start":"2024-05-08","_end":"2024-05-01"})", reversed),
                 ArgumentError);

    // The 10:00 is lost in writing, since only the date is stored.
    const DateRange written(D(2024, 5, 1, 10), D(2024, 6, 1), false);
    EXPECT_EQ(json::Serialize(written),
              R"({"_start":"2024-05-01","_end":"2024-06-01","_isRepeating":false})");
}

TEST(DateRangeTest, LongerThanAYear) {
    struct Case {
        DateTime start, end;
        bool longer;
    };
    // The limit depends on the end year: 365 days normally, 366 if that year is a leap year. So
    // 366 days ending in 2023 is longer, 366 ending in 2024 is not, and 367 ending in 2024 is.
    for (const Case& c : {Case{D(2022, 1, 1), D(2023, 1, 2), true},   // 366 days, no leap year
                          Case{D(2022, 1, 1), D(2023, 1, 1), false},  // 365
                          Case{D(2023, 1, 1), D(2024, 1, 2), false},  // 366, end year is leap
                          Case{D(2023, 1, 1), D(2024, 1, 3), true}}) {
        EXPECT_EQ(DateRange(c.start, c.end, false).IsRangeGreaterThan365Days(), c.longer)
            << DateRange(c.start, c.end, false).ToString();
        EXPECT_EQ(DateTimeUtcRange(c.start, c.end, false).IsRangeGreaterThan365Days(), c.longer);
    }
}

TEST(DateTimeUtcRangeTest, ReadsOnlyTheFixedFormatsAsUtc) {
    DateTimeUtcRange range;
    // A date without a time is not among the accepted formats here, though DateRange reads it. The
    // start therefore falls back to 1970, while the end with its hour and minute is read.
    ASSERT_TRUE(
        json::DeserializeInto(R"({"_start":"2024-05-01","_end":"2024-05-01 10:30"})", range));
    EXPECT_EQ(range.Start(), D(1970, 1, 1));
    EXPECT_EQ(range.Start().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(range.End(), D(2024, 5, 1, 10, 30));
    EXPECT_EQ(range.End().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(range.ToString(), "(01/01/1970 00:00:00-01/05/2024 10:30:00)");

    // The local start is relabelled as UTC with its clock reading unchanged, so it is written as
    // midnight on 1 May.
    const DateTimeUtcRange built(DateTime::SpecifyKind(D(2024, 5, 1), DateTimeKind::Local),
                                 D(2024, 5, 2), false);
    EXPECT_EQ(built.Start().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(
        json::Serialize(built),
        R"({"_start":"01/05/2024 00:00:00","_end":"02/05/2024 00:00:00","_isRepeating":false})");
}

TEST(DateTimeUtcRangeTest, ContainsUtcRefusesOtherKindsWithAnError) {
    const DateTimeUtcRange range(D(2024, 5, 1), D(2024, 5, 8), false);
    test::LogCapture logs;
    // 3 May lies inside the range, so false comes from the kind alone. Local and unmarked values
    // are both refused, with one error each.
    EXPECT_FALSE(range.ContainsUtc(DateTime::SpecifyKind(D(2024, 5, 3), DateTimeKind::Local)));
    EXPECT_FALSE(range.ContainsUtc(D(2024, 5, 3)));
    EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(logs.ContainsExact("DateTimeUtcRange.ContainsUtc only supports UTC."));
    logs.Clear();
    EXPECT_TRUE(range.ContainsUtc(DateTime::SpecifyKind(D(2024, 5, 3), DateTimeKind::Utc)));
    // Contains accepts the kind that ContainsUtc refuses: it takes the clock reading as it is and
    // logs nothing.
    EXPECT_TRUE(
        range.Contains(DateTime::SpecifyKind(D(2024, 5, 3), DateTimeKind::Local)));  // relabelled
    EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
}  // namespace pev
