/*
 * Checks the conversion of dates to text and back, through exact patterns, lists of patterns, the
 * round-trip form and a general parser that accepts many layouts. Results can depend on three
 * pieces of ambient state: the device time zone, the device clock and the current culture. Tests
 * that need one of them pin it with a scope object before the first conversion. Bad patterns throw
 * when formatting, while unreadable text gives an empty optional when parsing.
 */
#include "platform/base/date_format.h"

#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace pev {
namespace {

using Kind = DateTimeKind;
using Styles = DateTimeStyles;

// Tuesday 2024-03-05 07:08:09.123
const DateTime kSample(2024, 3, 5, 7, 8, 9, 123);

// One table covers standard single-letter formats and custom patterns. A lone letter is looked up
// as a standard format, so a custom pattern of one letter needs a leading '%': "d" gives
// "03/05/2024" but "%d" gives "5".
TEST(DateFormatTest, CustomPatterns) {
    // 330 minutes is +05:30. A half-hour zone shows up an offset whose minutes are dropped.
    TimeZoneOverrideScope zone(TimeSpan::FromMinutes(330));
    // SpecifyKind changes the label and leaves the clock reading alone, so the three sample values
    // share the same ticks and differ only in how zone fields print.
    const DateTime utc = DateTime::SpecifyKind(kSample, Kind::Utc);
    const DateTime local = DateTime::SpecifyKind(kSample, Kind::Local);
    struct Case {
        DateTime value;
        const char* pattern;
        const char* expected;
    };
    // F digits drop trailing zeros and then the point itself, so .120 prints ".12" and a whole
    // second prints "09". K prints nothing for an unspecified kind, while zzz falls back to the
    // device zone. "U" converts to UTC first: 07:08:09 at +05:30 becomes 01:38:09. A standard "u"
    // prints its Z without converting a plain DateTime.
    const Case cases[] = {
        {kSample, "yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 07:08:09.123"},
        {kSample, "yyyy-MM-ddTHH:mm:ssZ", "2024-03-05T07:08:09Z"},
        {kSample, "dd/MM/yyyy HH:mm:ss", "05/03/2024 07:08:09"},
        {kSample, "dd.MM.yyyy HH:mm", "05.03.2024 07:08"},
        {kSample, "yyyy-MM-dd", "2024-03-05"},
        {kSample, "d/M/yy h:m:s tt", "5/3/24 7:8:9 AM"},
        {DateTime(2024, 3, 5, 19, 0, 0), "hh tt", "07 PM"},
        {DateTime(2024, 3, 5, 0, 30, 0), "h:mm t", "12:30 A"},
        {kSample, "ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {kSample, "dddd d MMMM", "Tuesday 5 March"},
        {kSample, "ss.FFF", "09.123"},
        {DateTime(2024, 3, 5, 7, 8, 9, 120), "ss.FFF", "09.12"},
        {DateTime(2024, 3, 5, 7, 8, 9), "ss.FFF", "09"},
        {kSample, "fffffff", "1230000"},
        {kSample, "'yyyy' yyyy \"MM\"", "yyyy 2024 MM"},
        {kSample, "\\y\\e\\a\\r yyyy", "year 2024"},
        {kSample, "%d", "5"},
        {kSample, "%M", "3"},
        {kSample, "yyyyy", "02024"},
        {kSample, "%y", "24"},
        {DateTime(2005, 1, 1), "%y", "5"},
        {kSample, "g", "03/05/2024 07:08"},
        {utc, "%K", "Z"},
        {local, "%K", "+05:30"},
        {kSample, "%K", ""},
        {local, "z|zz|zzz", "+5|+05|+05:30"},
        {kSample, "zzz", "+05:30"},
        {utc, "zzz", "+00:00"},
        {utc, "o", "2024-03-05T07:08:09.1230000Z"},
        {local, "o", "2024-03-05T07:08:09.1230000+05:30"},
        {kSample, "O", "2024-03-05T07:08:09.1230000"},
        {kSample, "s", "2024-03-05T07:08:09"},
        {kSample, "u", "2024-03-05 07:08:09Z"},
        {kSample, "R", "Tue, 05 Mar 2024 07:08:09 GMT"},
        {kSample, "G", "03/05/2024 07:08:09"},
        {kSample, "d", "03/05/2024"},
        {kSample, "D", "Tuesday, 05 March 2024"},
        {kSample, "f", "Tuesday, 05 March 2024 07:08"},
        {kSample, "F", "Tuesday, 05 March 2024 07:08:09"},
        {kSample, "t", "07:08"},
        {kSample, "T", "07:08:09"},
        {kSample, "M", "March 05"},
        {kSample, "Y", "2024 March"},
        {local, "U", "Tuesday, 05 March 2024 01:38:09"},
        {DateTime::MaxValue, "yyyy-MM-dd HH:mm:ss.fffffff", "9999-12-31 23:59:59.9999999"},
        {DateTime::MinValue, "yyyy-MM-dd HH:mm:ss", "0001-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.expected);
    }
    EXPECT_EQ(kSample.ToString("yyyy-MM-dd"), "2024-03-05");
    // ToString without a pattern gives the same text as "G" in the culture in force.
    EXPECT_EQ(kSample.ToString(), "03/05/2024 07:08:09");
}

TEST(DateFormatTest, NegativeZoneOffsets) {
    // A negative zone checks that the sign is printed once, in front of the hours, for both zzz
    // and K.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(-3));
    EXPECT_EQ(FormatDateTime(DateTime::SpecifyKind(kSample, Kind::Local), "zzz K"),
              "-03:00 -03:00");
}

TEST(DateFormatTest, MalformedPatternsThrow) {
    // Covers an unclosed quote, an escape with nothing after it, a '%' without a letter, more than
    // seven fraction digits, and single letters that are not standard formats. "K" alone falls in
    // the last group, though "%K" is valid.
    for (const char* pattern : {"'unclosed", "yyyy\\", "%", "%%", "ffffffff", "Q", "e", "K"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(FormatDateTime(kSample, pattern), FormatError);
    }
}

TEST(DateFormatTest, OffsetValuesShowTheirOwnOffset) {
    // No zone is pinned here, because the value carries its own offset and the results must not
    // depend on the device.
    DateTimeOffset value(DateTime(2024, 3, 5, 7, 8, 9), TimeSpan::FromHours(2));
    EXPECT_EQ(FormatDateTime(value, "o"), "2024-03-05T07:08:09.0000000+02:00");
    EXPECT_EQ(FormatDateTime(value, "yyyy-MM-dd HH:mm zzz|K"), "2024-03-05 07:08 +02:00|+02:00");
    // Here "u" does convert, since the offset is known: 07:08:09 at +02:00 prints as 05:08:09Z.
    EXPECT_EQ(FormatDateTime(value, "u"), "2024-03-05 05:08:09Z");
    // An empty pattern selects the general format and, for this type, adds the offset.
    EXPECT_EQ(FormatDateTime(value, ""), "03/05/2024 07:08:09 +02:00");
    // -570 minutes is nine and a half hours, so both parts must be taken from the absolute value
    // under one sign.
    EXPECT_EQ(
        FormatDateTime(DateTimeOffset(DateTime(2024, 3, 5), TimeSpan::FromMinutes(-570)), "zzz"),
        "-09:30");
    // "U" works for a DateTime but is refused for a value with an offset.
    EXPECT_THROW(FormatDateTime(value, "U"), FormatError);
}

// In a pattern '/' and ':' are placeholders for the culture's separators and not literal
// characters.
TEST(DateFormatTest, SeparatorsFollowTheCulture) {
    Culture dotted;
    dotted.name = "dotted";
    dotted.dateSeparator = ".";
    dotted.timeSeparator = ".";
    dotted.shortDatePattern = "dd/MM/yyyy";
    EXPECT_EQ(FormatDateTime(kSample, "dd/MM/yyyy HH:mm", dotted), "05.03.2024 07.08");
    // Quoting the slash makes it literal, so the culture's dot is not used.
    EXPECT_EQ(FormatDateTime(kSample, "dd'/'MM'/'yyyy", dotted), "05/03/2024");
    EXPECT_EQ(FormatDateTime(kSample, "G", dotted), "05.03.2024 07.08.09");
    // The placeholders work the same way when reading. 428 minutes is 7 hours and 8 minutes, added
    // to midnight of the sample day.
    EXPECT_EQ(ParseExactDateTime("05.03.2024 07.08", "dd/MM/yyyy HH:mm", dotted),
              kSample.Date().AddMinutes(428));
    // From here on no culture is passed, so the dots in the results can come only from the current
    // culture.
    CurrentCultureScope current(dotted);
    EXPECT_EQ(kSample.ToString(), "05.03.2024 07.08.09");
    EXPECT_EQ(GeneralDateTimeText(kSample), "05.03.2024 07.08.09");
}

// Each row gives the styles as well as the text, because the same text can yield a different time
// and kind depending on them.
TEST(DateFormatTest, ExactParseReadsTheFieldsAndKinds) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    struct Case {
        const char* text;
        const char* pattern;
        Styles styles;
        DateTime expected;
        Kind kind;
    };
    // An unquoted Z marks the text as UTC, and without a style the result moves to local time:
    // 10:30Z becomes 12:30 at +2. A quoted 'Z' is plain text and leaves the kind unspecified.
    // AssumeUniversal alone also converts to local, so 10:00 becomes 12:00; adding
    // AdjustToUniversal keeps 10:00. With the round-trip style, 07:08:09+05:30 is 01:38:09 UTC and
    // so 03:38:09 local. Two-digit years split by century: 24 is 2024 and 50 is 1950.
    const Case cases[] = {
        {"2024-03-05 07:08:09.123", "yyyy-MM-dd HH:mm:ss.fff", Styles::None, kSample,
         Kind::Unspecified},
        {"2024-05-01T10:30:00Z", "yyyy-MM-ddTHH:mm:ssZ", Styles::AdjustToUniversal,
         DateTime(2024, 5, 1, 10, 30, 0), Kind::Utc},
        {"2024-05-01T10:30:00Z", "yyyy-MM-ddTHH:mm:ssZ", Styles::RoundtripKind,
         DateTime(2024, 5, 1, 10, 30, 0), Kind::Utc},
        {"2024-05-01T10:30:00Z", "yyyy-MM-ddTHH:mm:ssZ", Styles::None,
         DateTime(2024, 5, 1, 12, 30, 0), Kind::Local},
        {"2024-05-01T10:30:00Z", "yyyy-MM-dd'T'HH:mm:ss'Z'", Styles::None,
         DateTime(2024, 5, 1, 10, 30, 0), Kind::Unspecified},
        {"05/03/2024 07:08:09", "dd/MM/yyyy HH:mm:ss", Styles::None, DateTime(2024, 3, 5, 7, 8, 9),
         Kind::Unspecified},
        {"5/3/24 7:08 PM", "d/M/yy h:mm tt", Styles::None, DateTime(2024, 3, 5, 19, 8, 0),
         Kind::Unspecified},
        {"1/1/50", "d/M/yy", Styles::None, DateTime(1950, 1, 1), Kind::Unspecified},
        {"12:15 am", "hh:mm tt", Styles::NoCurrentDateDefault, DateTime(1, 1, 1, 0, 15, 0),
         Kind::Unspecified},
        {"Tue, 05 Mar 2024 07:08:09 GMT", "R", Styles::AdjustToUniversal,
         DateTime(2024, 3, 5, 7, 8, 9), Kind::Utc},
        {"2024-03-05T07:08:09.1230000+05:30", "o", Styles::RoundtripKind,
         DateTime(2024, 3, 5, 3, 38, 9, 123), Kind::Local},
        {"2024-03-05T07:08:09+0530", "yyyy-MM-ddTHH:mm:sszzz", Styles::AdjustToUniversal,
         DateTime(2024, 3, 5, 1, 38, 9), Kind::Utc},
        {"  2024-03-05 ", "yyyy-MM-dd", Styles::AllowWhiteSpaces, DateTime(2024, 3, 5),
         Kind::Unspecified},
        {"2024-03-05   10:00", "yyyy-MM-dd HH:mm", Styles::AllowInnerWhite,
         DateTime(2024, 3, 5, 10, 0, 0), Kind::Unspecified},
        {"2024-03-05 10:00", "yyyy-MM-dd HH:mm", Styles::AssumeLocal,
         DateTime(2024, 3, 5, 10, 0, 0), Kind::Local},
        {"2024-03-05 10:00", "yyyy-MM-dd HH:mm", Styles::AssumeLocal | Styles::AdjustToUniversal,
         DateTime(2024, 3, 5, 8, 0, 0), Kind::Utc},
        {"2024-03-05 10:00", "yyyy-MM-dd HH:mm", Styles::AssumeUniversal,
         DateTime(2024, 3, 5, 12, 0, 0), Kind::Local},
        {"2024-03-05 10:00", "yyyy-MM-dd HH:mm",
         Styles::AssumeUniversal | Styles::AdjustToUniversal, DateTime(2024, 3, 5, 10, 0, 0),
         Kind::Utc},
        {"2024-03-05 10:00:00.5", "yyyy-MM-dd HH:mm:ss.FFF", Styles::None,
         DateTime(2024, 3, 5, 10, 0, 0, 500), Kind::Unspecified},
        {"Tuesday, 5 MARCH 2024", "dddd, d MMMM yyyy", Styles::None, DateTime(2024, 3, 5),
         Kind::Unspecified},
    };
    for (const Case& c : cases) {
        // The trace names text and pattern together, since several rows share the same text.
        SCOPED_TRACE(std::string(c.text) + " | " + c.pattern);
        std::optional<DateTime> value =
            ParseExactDateTime(c.text, c.pattern, Culture::Invariant(), c.styles);
        ASSERT_TRUE(value.has_value());
        // Ticks and kind are compared separately because equality of DateTime ignores the kind.
        EXPECT_EQ(value->Ticks(), c.expected.Ticks());
        EXPECT_EQ(value->Kind(), c.kind);
    }
}

// Text that doesn't fit is an expected outcome and gives an empty optional. A malformed pattern
// such as "'unclosed" does the same here, though FormatDateTime throws for it.
TEST(DateFormatTest, ExactParseFailsWithoutThrowing) {
    struct Case {
        const char* text;
        const char* pattern;
    };
    // Some rows have the right shape and fail on meaning: 30 February, a weekday that contradicts
    // the date (5 March 2024 was a Tuesday), 13:00 marked AM, an offset of 15 hours, and year 0.
    // Others fail on shape, such as a month of one digit for MM, leftover text at the end, or a
    // leading space without a white-space style.
    const Case cases[] = {
        {"2024-5-01", "yyyy-MM-dd"},
        {"24-05-01", "yyyy-MM-dd"},
        {"2024-05-01T10:30:00.500Z", "yyyy-MM-ddTHH:mm:ssZ"},
        {"2024-05-01T10:30:00", "yyyy-MM-ddTHH:mm:ssZ"},
        {"2024-02-30", "yyyy-MM-dd"},
        {"2023-02-29", "yyyy-MM-dd"},
        {"2024-05-01", "yyyy-MM-dd HH:mm"},
        {"2024-05-01", "dd/MM/yyyy HH:mm:ss"},
        {"2024-05-01 25:00", "yyyy-MM-dd HH:mm"},
        {"2024-05-01 10:60", "yyyy-MM-dd HH:mm"},
        {"2024-05-01x", "yyyy-MM-dd"},
        {" 2024-05-01", "yyyy-MM-dd"},
        {"", "yyyy-MM-dd"},
        {"Mon, 05 Mar 2024", "ddd, dd MMM yyyy"},
        {"05 Mrz 2024", "dd MMM yyyy"},
        {"13:00 AM", "HH:mm tt"},
        {"2024-05-01T10:30:00+15:00", "yyyy-MM-ddTHH:mm:sszzz"},
        {"2024-05-01", "'unclosed"},
        {"2024-05-01", "Q"},
        {"2024-05-01 10:00:00.1234", "yyyy-MM-dd HH:mm:ss.fff"},
        {"0000-01-01", "yyyy-MM-dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.pattern);
        EXPECT_FALSE(ParseExactDateTime(c.text, c.pattern).has_value());
    }
    // Contradictory styles are a mistake of the caller and not of the text, so they throw even
    // though the text itself would parse.
    EXPECT_THROW(ParseExactDateTime("2024-05-01", "yyyy-MM-dd", Culture::Invariant(),
                                    Styles::AssumeLocal | Styles::AssumeUniversal),
                 std::invalid_argument);
    EXPECT_THROW(ParseExactDateTime("2024-05-01", "yyyy-MM-dd", Culture::Invariant(),
                                    Styles::RoundtripKind | Styles::AdjustToUniversal),
                 std::invalid_argument);
}

// A numeric field longer than an int can hold is a failed parse, not a wrapped value.
TEST(DateFormatTest, OverlongNumericFieldsFailTheParse) {
    struct Case {
        const char* text;
        const char* pattern;
    };
    // 2147483647 still fits an int and 2147483648 is the first value that doesn't. Both must fail,
    // the first because it is far beyond year 9999. The twenty-digit row would overflow even 64
    // bits, so the digits can't simply be accumulated without a limit.
    const Case cases[] = {
        {"6666666666", "yyyyyyyyyy"},
        {"2147483648", "yyyyyyyyyy"},
        {"2147483647", "yyyyyyyyyy"},
        {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy"},
        {"6666666666-05-01", "yyyyyyyyyy-MM-dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.pattern);
        EXPECT_FALSE(ParseExactDateTime(c.text, c.pattern).has_value());
        // The offset parser must reject the same texts.
        EXPECT_FALSE(ParseExactDateTimeOffset(c.text, c.pattern).has_value());
    }
    // A long field with leading zeros still reads its year.
    EXPECT_EQ(ParseExactDateTime("0000002024-05-01", "yyyyyyyyyy-MM-dd"), DateTime(2024, 5, 1));
    // What counts is the value and not the number of digits: 24 digits with leading zeros still
    // read as 2024. Month and day are absent from the pattern and default to 1.
    EXPECT_EQ(ParseExactDateTime("000000000000000000002024", "yyyyyyyyyyyyyyyyyyyyyyyy"),
              DateTime(2024, 1, 1));
}

// The patterns are tried in order, so a list may hold several layouts and its order settles any
// text that fits more than one.
TEST(DateFormatTest, FirstMatchingPatternOfAListWins) {
    // "01/05/2024 10:30" has no seconds, so the first three patterns fail and "dd/MM/yyyy HH:mm"
    // matches. The day comes first, which makes it 1 May.
    constexpr std::array<std::string_view, 12> formats = {
        "dd/MM/yyyy HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
        "dd-MM-yyyy HH:mm",    "dd.MM.yyyy HH:mm",    "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
        "yyyy.MM.dd HH:mm:ss", "yyyy/MM/dd HH:mm",    "yyyy-MM-dd HH:mm",    "yyyy.MM.dd HH:mm"};
    // The pair of styles reads text without a zone as UTC and leaves it there, so the device zone
    // plays no part.
    const Styles utc = Styles::AssumeUniversal | Styles::AdjustToUniversal;
    EXPECT_EQ(ParseExactDateTime("01/05/2024 10:30", formats, Culture::Invariant(), utc),
              DateTime(2024, 5, 1, 10, 30, 0));
    EXPECT_EQ(ParseExactDateTime("2024.05.01 10:30:15", formats, Culture::Invariant(), utc),
              DateTime(2024, 5, 1, 10, 30, 15));
    EXPECT_EQ(ParseExactDateTime("2024-05-01 10:30", formats, Culture::Invariant(), utc)->Kind(),
              Kind::Utc);
    // Each pattern needs a time, so a date alone matches none of them.
    EXPECT_FALSE(ParseExactDateTime("2024-05-01", formats).has_value());
}

TEST(DateFormatTest, ExactParseOfOffsets) {
    // The zone matters just for the second parse below, where neither the text nor the styles give
    // an offset.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    auto withZone = ParseExactDateTimeOffset("2024-05-01 10:30 -03:00", "yyyy-MM-dd HH:mm zzz");
    ASSERT_TRUE(withZone);
    EXPECT_EQ(withZone->Offset(), TimeSpan::FromHours(-3));
    // 10:30 at -03:00 is 13:30 in UTC, since a negative offset is added back.
    EXPECT_EQ(withZone->UtcDateTime(), DateTime(2024, 5, 1, 13, 30, 0));
    auto local = ParseExactDateTimeOffset("2024-05-01 10:30", "yyyy-MM-dd HH:mm");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Offset(), TimeSpan::FromHours(2));
    // AssumeUniversal replaces the device's two hours with a zero offset.
    auto universal = ParseExactDateTimeOffset("2024-05-01 10:30", "yyyy-MM-dd HH:mm",
                                              Culture::Invariant(), Styles::AssumeUniversal);
    ASSERT_TRUE(universal);
    EXPECT_EQ(universal->Offset(), TimeSpan::Zero);
    EXPECT_FALSE(ParseExactDateTimeOffset("2024-05-01", "yyyy-MM-dd HH:mm").has_value());
}

TEST(DateFormatTest, RoundtripTextReadsBackWithItsKind) {
    // -150 minutes is -02:30. A negative zone with a half hour tests the sign and the minutes of
    // the offset written for the local value.
    TimeZoneOverrideScope zone(TimeSpan::FromMinutes(-150));
    // 4567 ticks on top of 123 ms give the fraction .1234567, so all seven digits are in use and a
    // loss of precision would show. The largest and smallest dates check that reading back doesn't
    // step outside the range.
    const DateTime values[] = {
        DateTime::SpecifyKind(kSample.AddTicks(4567), Kind::Utc),
        DateTime::SpecifyKind(kSample.AddTicks(4567), Kind::Local),
        kSample.AddTicks(4567),
        DateTime::SpecifyKind(DateTime::MaxValue, Kind::Utc),
        DateTime::MinValue,
    };
    for (const DateTime& value : values) {
        SCOPED_TRACE(RoundtripText(value));
        std::optional<DateTime> back = ParseRoundtrip(RoundtripText(value));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), value.Ticks());
        EXPECT_EQ(back->Kind(), value.Kind());
    }
    // The round-trip form has a fraction of seven digits, so a text without one is refused even
    // though it is a plausible date.
    EXPECT_FALSE(ParseRoundtrip("2024-03-05T07:08:09Z").has_value());
}

TEST(DateFormatTest, GeneralParseOfTheDeviceCulture) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    // A text with only a time takes its date from the device clock. 12:00 UTC is 14:00 at +2, so
    // the local and the UTC date are both 10 June.
    auto clock = DeviceClockOverrideScope::Fixed(DateTime(2024, 6, 10, 12, 0, 0, Kind::Utc));
    struct Case {
        const char* text;
        DateTime expected;
        Kind kind;
    };
    // Slashed dates put the month first, so 05/01 is 1 May, while a leading four-digit year means
    // year, month, day. A text with a zone is converted to local time: 10:30 at +05:00 is 05:30
    // UTC and then 07:30 at +2. A text without a zone keeps its reading and stays unspecified.
    const Case cases[] = {
        {"05/01/2024 10:30:00", DateTime(2024, 5, 1, 10, 30, 0), Kind::Unspecified},
        {"5/1/2024", DateTime(2024, 5, 1), Kind::Unspecified},
        {"05-01-2024 10:30", DateTime(2024, 5, 1, 10, 30, 0), Kind::Unspecified},
        {"2024-05-01", DateTime(2024, 5, 1), Kind::Unspecified},
        {"  2024-05-01 10:30  ", DateTime(2024, 5, 1, 10, 30, 0), Kind::Unspecified},
        {"2024/05/01 10:30:15.25", DateTime(2024, 5, 1, 10, 30, 15, 250), Kind::Unspecified},
        {"2024-05-01T10:30:00Z", DateTime(2024, 5, 1, 12, 30, 0), Kind::Local},
        {"2024-05-01T10:30:00+05:00", DateTime(2024, 5, 1, 7, 30, 0), Kind::Local},
        {"5/1/2024 3:04:05 PM", DateTime(2024, 5, 1, 15, 4, 5), Kind::Unspecified},
        {"1 May 2024", DateTime(2024, 5, 1), Kind::Unspecified},
        {"May 1, 2024 08:00", DateTime(2024, 5, 1, 8, 0, 0), Kind::Unspecified},
        {"Wed, 01 May 2024 10:30:00 GMT", DateTime(2024, 5, 1, 12, 30, 0), Kind::Local},
        {"10:30", DateTime(2024, 6, 10, 10, 30, 0), Kind::Unspecified},
        {"1/2/24", DateTime(2024, 1, 2), Kind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<DateTime> value = ParseDateTime(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Ticks(), c.expected.Ticks());
        EXPECT_EQ(value->Kind(), c.kind);
    }
    // "13/01/2024" shows that the parser doesn't swap day and month to rescue an impossible month.
    // A bare run of digits is not taken as a timestamp, and unknown text after a valid date or
    // time fails the whole parse.
    for (const char* text : {"", "not a date", "1704067200", "2024-13-01", "13/01/2024",
                             "02/30/2024", "2024-05-01 10:30 XYZ", "10:30 PMX"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime(text).has_value());
    }
    // The style supplies the kind that the text lacks.
    EXPECT_EQ(ParseDateTime("2024-05-01 10:30", Culture::Invariant(), Styles::AssumeLocal)->Kind(),
              Kind::Local);
}

TEST(DateFormatTest, GeneralTextReadsBack) {
    const DateTime value(2024, 12, 24, 18, 5, 0);
    EXPECT_EQ(GeneralDateTimeText(value), "12/24/2024 18:05:00");
    EXPECT_EQ(ParseDateTime(GeneralDateTimeText(value)), value);

    // Only the short date pattern changes, and both the writer and the parser must take the order
    // of day and month from it.
    Culture dayFirst;
    dayFirst.name = "day-first";
    dayFirst.shortDatePattern = "dd/MM/yyyy";
    EXPECT_EQ(GeneralDateTimeText(value, dayFirst), "24/12/2024 18:05:00");
    EXPECT_EQ(ParseDateTime("24/12/2024 18:05:00", dayFirst), value);
    // With the default culture the same digits mean 1 May; here they mean 5 January.
    EXPECT_EQ(ParseDateTime("05/01/2024", dayFirst), DateTime(2024, 1, 5));
}

}  // namespace
}  // namespace pev
