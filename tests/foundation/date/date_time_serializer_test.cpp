/*
 * Checks how date texts and Unix-second texts become DateTime values and how dates are written
 * back as text. Each test sets a time zone with a non-zero offset, so an unwanted conversion to or
 * from UTC would move the clock and fail a comparison. Value and Kind are asserted separately
 * because DateTime equality ignores Kind. The general, date-only, date-and-time and legacy forms
 * differ in what they accept and in how they fail: some return false, some throw and some hand
 * back the caller's fallback.
 */
#include "foundation/date/date_time_serializer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/number_text.h"
#include "platform/base/time_zone.h"

namespace pev {
namespace {

namespace DTS = DateTimeSerializer;

// A device whose culture reads dates month-first (the invariant culture does as well).
Culture MonthFirstCulture() {
    Culture culture;
    culture.name = "en-US";
    // Under this pattern "03/04" would mean 4 March, so a parser that consulted the culture would
    // fail the day-first cases.
    culture.shortDatePattern = "M/d/yyyy";
    return culture;
}

TEST(DateTimeSerializerTest, GeneralParseReadsTheGamesTextsDayFirstOnEveryDevice) {
    CurrentCultureScope culture(MonthFirstCulture());
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    struct Case {
        const char* text;
        std::optional<DateTime> expected;  // wall time as written
    };
    const Case cases[] = {
        {"2024-05-03", DateTime(2024, 5, 3)},
        {"03/04/2024 10:00:00", DateTime(2024, 4, 3, 10, 0, 0)},  // 3 April, not 4 March
        {"12/01/2024 08:15", DateTime(2024, 1, 12, 8, 15, 0)},
        {"03-04-2024 10:00:00", DateTime(2024, 4, 3, 10, 0, 0)},
        {"03.04.2024 10:00", DateTime(2024, 4, 3, 10, 0, 0)},
        {"2024/04/03 10:00:05", DateTime(2024, 4, 3, 10, 0, 5)},
        {"2024.04.03 10:00", DateTime(2024, 4, 3, 10, 0, 0)},
        {"31/12/2024 23:59:59", DateTime(2024, 12, 31, 23, 59, 59)},
        {"12/31/2024 23:59:59", std::nullopt},  // month-first is no game format
        {"May 3, 2024", std::nullopt},          // nor are the culture's other forms
        {"2024-05-03T10:00:00Z", std::nullopt},
        {"03/04/2024", std::nullopt},  // no date without a time but the ISO one
        {" 2024-05-03", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The flag only labels the result here. The clock reading stays as written, with Kind
        // Local or Unspecified, and the same texts are accepted either way.
        for (bool assumeLocal : {false, true}) {
            DateTime result;
            const bool ok = DTS::TryParseFromDateTimeString(c.text, result, assumeLocal);
            ASSERT_EQ(ok, c.expected.has_value()) << c.text;
            if (!ok) continue;
            EXPECT_EQ(result, *c.expected) << c.text;
            EXPECT_EQ(result.Kind(), assumeLocal ? DateTimeKind::Local : DateTimeKind::Unspecified)
                << c.text;
        }
    }
}

TEST(DateTimeSerializerTest, GeneralParseTakesAWholeNumberAsUnixSeconds) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    DateTime result;
    ASSERT_TRUE(
        DTS::TryParseFromDateTimeString("1714730400", result, false));  // 2024-05-03 10:00 UTC
    EXPECT_EQ(result, DateTime(2024, 5, 3, 10, 0, 0));
    EXPECT_EQ(result.Kind(), DateTimeKind::Utc);
    // A number names a fixed instant, so here the flag does move the clock: 10:00 UTC becomes
    // 12:00 local at +2.
    ASSERT_TRUE(DTS::TryParseFromDateTimeString("1714730400", result, true));
    EXPECT_EQ(result, DateTime(2024, 5, 3, 12, 0, 0));
    EXPECT_EQ(result.Kind(), DateTimeKind::Local);
    EXPECT_FALSE(
        DTS::TryParseFromDateTimeString("99999999999999", result, false));  // past year 9999
}

TEST(DateTimeSerializerTest, DateTexts) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(-5));
    const DateTime fallback = DateTime::UnixEpoch;
    EXPECT_EQ(DTS::Date::ToDateString(DateTime(2024, 5, 3, 22, 0, 0)), "2024-05-03");
    EXPECT_EQ(DTS::Date::ToDateString(DateTime(2024, 5, 3), "dd.MM.yy"), "03.05.24");

    // The time of day is dropped, leaving local midnight. Had 22:30 at -5 been converted to UTC
    // first, the date would have become 4 May.
    const DateTime fromDateTime = DTS::Date::FromDateString("03/05/2024 22:30:00", fallback);
    EXPECT_EQ(fromDateTime, DateTime(2024, 5, 3));
    EXPECT_EQ(fromDateTime.Kind(), DateTimeKind::Local);
    // The fallback keeps its calendar date and is relabelled Local. Converting midnight UTC to -5
    // would have given 31 December 1969.
    const DateTime unreadable = DTS::Date::FromDateString("soon", fallback);
    EXPECT_EQ(unreadable, DateTime(1970, 1, 1));
    EXPECT_EQ(unreadable.Kind(), DateTimeKind::Local);

    EXPECT_EQ(DTS::Date::FromDateString("20240503", fallback, "yyyyMMdd"), DateTime(2024, 5, 3));
    // The dashes do not fit the pattern, yet the result must still be Local.
    EXPECT_EQ(DTS::Date::FromDateString("2024-05-03", fallback, "yyyyMMdd").Kind(),
              DateTimeKind::Local);
}

TEST(DateTimeSerializerTest, DateAndTimeTexts) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(3));
    EXPECT_EQ(DTS::DateAndTime::ToString(DateTime(2024, 5, 3, 7, 8, 9)), "03/05/2024 07:08:09");

    // The method's name decides which clock the text is on; the reading itself is not shifted by
    // the zone's three hours.
    const DateTime utc = DTS::DateAndTime::ParseDateTimeUtc("2024-05-01 10:30");
    EXPECT_EQ(utc, DateTime(2024, 5, 1, 10, 30, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    const DateTime local = DTS::DateAndTime::ParseDateTimeLocal("01/05/2024 10:30");
    EXPECT_EQ(local, DateTime(2024, 5, 1, 10, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);

    // Without a fallback these forms throw. They need a date with a time, so they refuse the bare
    // ISO date and the Unix seconds that the general parser takes.
    EXPECT_THROW(DTS::DateAndTime::ParseDateTimeUtc("2024-05-01"), FormatError);
    EXPECT_THROW(DTS::DateAndTime::ParseDateTimeLocal("1714730400"), FormatError);
    // The fallback is relabelled UTC, not converted. A shift from +3 would have given 21:00 on 31
    // December 1999.
    const DateTime fallback =
        DTS::DateAndTime::ParseDateTimeUtc("2024-05-01", DateTime(2000, 1, 1));
    EXPECT_EQ(fallback, DateTime(2000, 1, 1));
    EXPECT_EQ(fallback.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DTS::DateAndTime::ParseDateTimeLocal("x", DateTime::UnixEpoch).Kind(),
              DateTimeKind::Local);
}

TEST(DateTimeSerializerTest, LegacyForms) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(1));
    // The legacy text has no seconds, so a round trip loses them: 07:08:09 is read back as
    // 07:08:00.
    EXPECT_EQ(DTS::Legacy::SerializeDateTime(DateTime(2024, 5, 3, 7, 8, 9)), "03/05/2024 07:08");
    EXPECT_EQ(DTS::Legacy::ParseDate("03/05/2024 07:08"), DateTime(2024, 5, 3, 7, 8, 0));

    DateTime result;
    ASSERT_TRUE(DTS::Legacy::TryParseTimestampOrDateTime("3600", result, false));
    EXPECT_EQ(result, DateTime(1970, 1, 1, 1, 0, 0));
    EXPECT_EQ(result.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(DTS::Legacy::TryParseTimestampOrDateTime("3600", result, true));
    EXPECT_EQ(result, DateTime(1970, 1, 1, 2, 0, 0));
    // A date text is read as written, whatever the flag.
    ASSERT_TRUE(DTS::Legacy::TryParseTimestampOrDateTime("03/05/2024 07:08", result, true));
    EXPECT_EQ(result.Kind(), DateTimeKind::Unspecified);
    // A failed parse overwrites the value left by the previous call, so callers cannot keep a
    // default in the out argument.
    EXPECT_FALSE(DTS::Legacy::TryParseTimestampOrDateTime("next week", result, true));
    EXPECT_EQ(result, DateTime::MinValue);

    const DateTime fallback(2001, 1, 1);
    // Unlike the Try form above, which leaves a date text Unspecified, this form labels it by the
    // flag.
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("2024-05-03", fallback, false).Kind(),
              DateTimeKind::Utc);
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("bad", fallback, true), fallback);
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("bad", fallback, true).Kind(),
              DateTimeKind::Local);

    // The underscores keep this text from being a whole number, so the pattern gets its turn.
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("2024_05_03", fallback, "yyyy_MM_dd", false),
              DateTime(2024, 5, 3));
    // A whole number is Unix seconds before any pattern is tried.
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("20240503", fallback, "yyyyMMdd", false),
              DateTime(1970, 8, 23, 6, 21, 43));
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("03/05/2024 07:08", fallback, "", false),
              DateTime(2024, 5, 3, 7, 8, 0));
    EXPECT_EQ(DTS::Legacy::ParseTimestampOrDateTime("3600", fallback, "yyyyMMdd", true),
              DateTime(1970, 1, 1, 2, 0, 0));
    // With a pattern given, the ISO form is not tried as a second choice: the dashes do not fit
    // "yyyyMMdd", so the fallback comes back, labelled UTC.
    const DateTime failed =
        DTS::Legacy::ParseTimestampOrDateTime("2024-05-03", fallback, "yyyyMMdd", false);
    EXPECT_EQ(failed, fallback);
    EXPECT_EQ(failed.Kind(), DateTimeKind::Utc);
}

TEST(DateTimeSerializerTest, ConvertToTimestamp) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    // A text read as written is a local wall time when it becomes Unix seconds.
    EXPECT_EQ(DTS::Legacy::ConvertToTimestamp("01/01/2024 02:00:00", DateTime::UnixEpoch),
              "1704067200");
    // A number is already in Unix seconds and passes through without the zone offset.
    EXPECT_EQ(DTS::Legacy::ConvertToTimestamp("1704067200", DateTime::UnixEpoch), "1704067200");
    // The epoch fallback gives 0. Had it been taken as a local wall time at +2, the result would
    // have been -7200.
    EXPECT_EQ(DTS::Legacy::ConvertToTimestamp("garbage", DateTime::UnixEpoch), "0");
}

}  // namespace
}  // namespace pev
