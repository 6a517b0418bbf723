/*
 * Turns dates into text and text into dates, by one-letter standard formats or custom patterns.
 * For formatting, a value becomes a Moment, a single letter is replaced by its pattern, and
 * FormatPicture writes the result. For parsing, ParseWithPattern fills a Fields record, ClockTicks
 * checks it and completes it to a clock time, and ToDateTime or the offset parser then applies the
 * zone and the styles. Text that does not fit gives an empty optional, whereas contradictory
 * styles or a bad output format throw. Missing date parts and local conversions depend on the
 * device's clock and zone.
 */
#include "platform/base/date_format.h"

#include "platform/base/date_pattern_scanner.h"
#include "platform/base/date_picture.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace pev {

using dates::Fields;
using dates::FormatPicture;
using dates::Moment;
using dates::ParseWithPattern;
using dates::ThrowBadFormat;
using dates::WholeMinutes;

namespace {

// The quoted marks are literal text, so a culture's own separators cannot replace them.
constexpr std::string_view kRoundtripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view kUniversalPattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// The pattern of a one-letter format that formatting and parsing read alike: the
// round-trip and sortable ones (in the invariant culture) and the culture's own patterns.
std::optional<std::string> CommonPattern(char letter, const Culture*& culture) {
    // Bound to the caller's culture before the pointer may be redirected. The pointer is an in-out
    // parameter: the caller must use it, not its original culture, together with the returned
    // pattern.
    const Culture& c = *culture;
    switch (letter) {
        case 'o':
        case 'O':
            culture = &Culture::Invariant();
            return std::string(kRoundtripPattern);
        case 's':
            culture = &Culture::Invariant();
            return std::string(kSortablePattern);
        case 'd':
            return c.shortDatePattern;
        case 'D':
            return c.longDatePattern;
        case 'f':
            return c.longDatePattern + " " + c.shortTimePattern;
        case 'F':
            return c.longDatePattern + " " + c.longTimePattern;
        case 'g':
            return c.shortDatePattern + " " + c.shortTimePattern;
        case 'G':
            return c.shortDatePattern + " " + c.longTimePattern;
        case 'm':
        case 'M':
            return c.monthDayPattern;
        case 't':
            return c.shortTimePattern;
        case 'T':
            return c.longTimePattern;
        case 'y':
        case 'Y':
            return c.yearMonthPattern;
        default:
            return std::nullopt;
    }
}

// The pattern of a one-letter format; may move the value to UTC as that format requires.
std::string StandardPattern(char letter, Moment& m, const Culture*& culture) {
    switch (letter) {
        case 'r':
        case 'R':
        case 'u':
            culture = &Culture::Invariant();
            // Only a value with an offset is moved: 12:00 at +02:00 becomes 10:00 at zero. A plain
            // DateTime keeps its clock time and gets the "Z" or "GMT" mark regardless of its kind.
            if (m.offset) {
                m.clockTicks -= m.offset->Ticks();
                m.offset = TimeSpan::Zero;
            }
            return std::string(letter == 'u' ? kUniversalPattern : kRfc1123Pattern);
        case 'U':
            // Refused for values that carry an offset; for a plain DateTime the clock is converted
            // to UTC and then shown with the 'F' pattern.
            if (m.offset) ThrowBadFormat("U");
            m.clockTicks = DateTime(m.clockTicks, m.kind).ToUniversalTime().Ticks();
            m.kind = DateTimeKind::Utc;
            return *CommonPattern('F', culture);
        default:
            if (auto pattern = CommonPattern(letter, culture)) return *std::move(pattern);
            ThrowBadFormat(std::string_view(&letter, 1));
    }
}

// ---------------------------------------------------------------- formatting

std::string FormatMoment(Moment m, std::string_view format, const Culture& culture) {
    const Culture* c = &culture;
    // A single character is always read as a standard format, never as a custom pattern. The
    // Moment is taken by value, so a shift to UTC stays inside this call.
    if (format.size() == 1) {
        std::string pattern = StandardPattern(format[0], m, c);
        return FormatPicture(m, pattern, *c);
    }
    return FormatPicture(m, format, *c);
}

// ---------------------------------------------------------------- parsing

void CheckStyles(DateTimeStyles styles) {
    // Contradictory styles are a mistake of the caller, not of the text, so they throw instead of
    // giving an empty result.
    bool local = HasStyle(styles, DateTimeStyles::AssumeLocal);
    bool universal = HasStyle(styles, DateTimeStyles::AssumeUniversal);
    if (local && universal)
        throw std::invalid_argument("AssumeLocal and AssumeUniversal cannot be combined.");
    if (HasStyle(styles, DateTimeStyles::RoundtripKind) &&
        (local || universal || HasStyle(styles, DateTimeStyles::AdjustToUniversal)))
        throw std::invalid_argument(
            "RoundtripKind cannot be combined with AssumeLocal, AssumeUniversal or "
            "AdjustToUniversal.");
}

// The clock time the fields describe, without any zone applied.
std::optional<std::int64_t> ClockTicks(const Fields& r, DateTimeStyles styles) {
    // A negative field means the text did not contain it; a missing time part counts as zero.
    int hour = r.hour < 0 ? 0 : r.hour;
    // Applies the half-day mark, 0 for the morning and 1 for the afternoon: 3 with mark 1 becomes
    // 15, 12 with mark 0 becomes 0, and 12 with mark 1 stays 12. An hour such as 15 passes with
    // the afternoon mark but fails with the morning one.
    if (r.timeMark >= 0) {
        if (hour > 12) {
            if (r.timeMark == 0) return std::nullopt;
        } else if (r.timeMark == 1 && hour < 12) {
            hour += 12;
        } else if (r.timeMark == 0 && hour == 12) {
            hour = 0;
        }
    }
    int minute = r.minute < 0 ? 0 : r.minute;
    int second = r.second < 0 ? 0 : r.second;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    bool noDefault = HasStyle(styles, DateTimeStyles::NoCurrentDateDefault);
    int year = r.year;
    int month = r.month;
    int day = r.day;
    // With no date part at all the whole date is today's, or 0001-01-01 under
    // NoCurrentDateDefault. If at least one part is present, a missing year is the current one,
    // while a missing month or day becomes 1.
    if (year < 0 && month < 0 && day < 0) {
        if (noDefault) {
            year = month = day = 1;
        } else {
            DateTime today = DeviceClock::Today();
            year = today.Year();
            month = today.Month();
            day = today.Day();
        }
    } else {
        // The two-digit rule applies only to a year that was read: 49 becomes 2049 and 50 becomes
        // 1950.
        if (year < 0)
            year = noDefault ? 1 : DeviceClock::Today().Year();
        else if (r.twoDigitYear)
            year += year <= 49 ? 2000 : 1900;  // two-digit years end at 2049
        if (month < 0) month = 1;
        if (day < 0) day = 1;
    }
    // Year and month are tested first, so DaysInMonth is called only with values in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    DateTime date(year, month, day);
    // A weekday in the text must agree with the date: "Tuesday" with 1 January 2024, a Monday,
    // fails.
    if (r.dayOfWeek >= 0 && static_cast<int>(date.DayOfWeek()) != r.dayOfWeek) return std::nullopt;
    // The fraction is added without scaling, so it must already be in ticks.
    return date.Ticks() + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + r.fraction;
}

std::optional<DateTime> ToDateTime(const Fields& r, DateTimeStyles styles) {
    std::optional<std::int64_t> clock = ClockTicks(r, styles);
    if (!clock) return std::nullopt;
    bool adjust = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    try {
        // A zone in the text wins over the Assume styles. The offset is subtracted to reach UTC,
        // so 12:00 at +02:00 is 10:00 UTC, and the range is tested before a DateTime is built from
        // it.
        if (r.zoneUsed) {
            std::int64_t utc = *clock - r.zoneOffset.Ticks();
            if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return std::nullopt;
            DateTime instant(utc, DateTimeKind::Utc);
            if (adjust) return instant;
            // RoundtripKind keeps UTC only for text marked as UTC; a time with another offset
            // still becomes local.
            if (HasStyle(styles, DateTimeStyles::RoundtripKind) && r.zoneUtc) return instant;
            return instant.ToLocalTime();
        }
        // Without a zone, the Assume styles say what the clock time means, and AdjustToUniversal
        // decides whether the result is UTC or local.
        if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            DateTime local(*clock, DateTimeKind::Local);
            return adjust ? local.ToUniversalTime() : local;
        }
        if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            DateTime utc(*clock, DateTimeKind::Utc);
            return adjust ? utc : utc.ToLocalTime();
        }
        // With neither a zone nor an Assume style the time stays Unspecified, and
        // AdjustToUniversal has no effect.
        return DateTime(*clock, DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The pattern a one-letter format parses with; empty for a letter with no pattern.
std::string ParsePattern(std::string_view format, const Culture*& culture) {
    // Anything but a single character is a custom pattern and is used unchanged.
    if (format.size() != 1) return std::string(format);
    switch (format[0]) {
        case 'u':
            culture = &Culture::Invariant();
            // The formatting pattern quotes its Z as literal text; here it is bare, so the pattern
            // scanner handles it as part of the pattern.
            return "yyyy'-'MM'-'dd HH':'mm':'ssZ";
        case 'r':
        case 'R':
            culture = &Culture::Invariant();
            return "ddd, dd MMM yyyy HH':'mm':'ss Z";
        case 'U':
            return *CommonPattern('F', culture);
        default:
            return CommonPattern(format[0], culture).value_or(std::string());
    }
}

std::optional<Fields> ParseFields(std::string_view text, std::string_view format,
                                  const Culture& culture, DateTimeStyles styles) {
    const Culture* c = &culture;
    std::string pattern = ParsePattern(format, c);
    // An empty format and an unknown letter both end here as a failed parse, whereas formatting
    // with an unknown letter throws.
    if (pattern.empty()) return std::nullopt;
    Fields r;
    if (!ParseWithPattern(text, pattern, *c, styles, r)) return std::nullopt;
    return r;
}

// The patterns of the general parse for a culture, most specific first within each group.
std::vector<std::string> GeneralPatterns(const Culture& c) {
    std::size_t mPos = c.shortDatePattern.find('M');
    std::size_t dPos = c.shortDatePattern.find('d');
    std::size_t yPos = c.shortDatePattern.find('y');
    // Rebuilds the culture's day, month and year order by sorting the letters' positions:
    // "dd.MM.yyyy" has d at 0, M at 3 and y at 6, which gives "d/M/yyyy" for the first separator.
    // A letter the pattern lacks has position npos and sorts last.
    auto ordered = [&](std::string_view year, std::string_view sep) {
        std::vector<std::pair<std::size_t, std::string_view>> parts = {
            {mPos, "M"}, {dPos, "d"}, {yPos, year}};
        std::sort(parts.begin(), parts.end());
        return std::string(parts[0].second) + std::string(sep) + std::string(parts[1].second) +
               std::string(sep) + std::string(parts[2].second);
    };
    const std::string_view separators[] = {"/", "'-'", "'.'"};
    std::vector<std::string> dates;
    // The order of these groups matters because the parser takes the first pattern that gives a
    // real date: the culture's order with a full year, then year first, then two-digit years, then
    // named months.
    for (std::string_view sep : separators) dates.push_back(ordered("yyyy", sep));
    for (std::string_view sep : separators)
        dates.push_back("yyyy" + std::string(sep) + "M" + std::string(sep) + "d");
    for (std::string_view sep : separators) dates.push_back(ordered("yy", sep));
    for (const char* named :
         {"d MMMM yyyy", "d MMM yyyy", "MMMM d, yyyy", "MMM d, yyyy", "MMMM d yyyy", "MMM d yyyy",
          "dddd, d MMMM yyyy", "ddd, d MMM yyyy", "dddd, MMMM d, yyyy"})
        dates.emplace_back(named);

    const char* times[] = {"H:m",    "H:m:s",    "H:m:s.FFFFFFF",
                           "h:m tt", "h:m:s tt", "h:m:s.FFFFFFF tt"};
    std::vector<std::string> patterns;
    for (const std::string& date : dates) patterns.push_back(date);
    // Each date is paired with each time twice, once with a space and once with the 'T' of ISO
    // texts. The 18 dates and 6 times give 18 + 216 + 6 = 240 patterns in all, so one more entry
    // in either list adds many attempts to a failing parse.
    for (const std::string& date : dates)
        for (const char* time : times) {
            patterns.push_back(date + " " + time + " K");
            patterns.push_back(date + "'T'" + time + "K");
        }
    // Times alone come last; ClockTicks supplies their date.
    for (const char* time : times) patterns.push_back(std::string(time) + " K");
    return patterns;
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view format, const Culture& culture) {
    return FormatMoment(Moment{value.Ticks(), value.Kind(), std::nullopt},
                        format.empty() ? std::string_view("G") : format, culture);
}

std::string FormatDateTime(const DateTimeOffset& value, std::string_view format,
                           const Culture& culture) {
    Moment m{value.Ticks(), DateTimeKind::Unspecified, value.Offset()};
    // Handled before FormatMoment because the default text ends with the offset, which no
    // one-letter pattern for "G" includes.
    if (format.empty())
        return FormatPicture(m, culture.shortDatePattern + " " + culture.longTimePattern + " zzz",
                             culture);
    return FormatMoment(m, format, culture);
}

std::string GeneralDateTimeText(const DateTime& value, const Culture& culture) {
    return FormatDateTime(value, "G", culture);
}

std::string GeneralDateTimeText(const DateTimeOffset& value, const Culture& culture) {
    // Passes the empty format rather than "G" to keep the offset in the text.
    return FormatDateTime(value, "", culture);
}

std::string RoundtripText(const DateTime& value) {
    return FormatDateTime(value, "o");
}

std::optional<DateTime> ParseExactDateTime(std::string_view text, std::string_view format,
                                           const Culture& culture, DateTimeStyles styles) {
    CheckStyles(styles);
    std::optional<Fields> fields = ParseFields(text, format, culture, styles);
    if (!fields) return std::nullopt;
    return ToDateTime(*fields, styles);
}

std::optional<DateTime> ParseExactDateTime(std::string_view text,
                                           std::span<const std::string_view> formats,
                                           const Culture& culture, DateTimeStyles styles) {
    // The formats are tried in the order given and the first that yields a value wins, so put the
    // stricter one ahead of a looser one that reads the same text differently.
    for (std::string_view format : formats)
        if (auto value = ParseExactDateTime(text, format, culture, styles)) return value;
    return std::nullopt;
}

std::optional<DateTimeOffset> ParseExactDateTimeOffset(std::string_view text,
                                                       std::string_view format,
                                                       const Culture& culture,
                                                       DateTimeStyles styles) {
    CheckStyles(styles);
    std::optional<Fields> fields = ParseFields(text, format, culture, styles);
    if (!fields) return std::nullopt;
    std::optional<std::int64_t> clock = ClockTicks(*fields, styles);
    if (!clock) return std::nullopt;
    try {
        // The offset comes from the text if it has one. Otherwise it stays at its default under
        // AssumeUniversal, and in the remaining cases it is the device zone's offset at that clock
        // time.
        TimeSpan offset;
        if (fields->zoneUsed)
            offset = fields->zoneOffset;
        else if (!HasStyle(styles, DateTimeStyles::AssumeUniversal))
            offset = WholeMinutes(TimeZone::UtcOffsetAt(DateTime(*clock, DateTimeKind::Local)));
        // The clock time is passed as Unspecified so that its kind does not compete with the
        // explicit offset.
        DateTimeOffset result(DateTime(*clock, DateTimeKind::Unspecified), offset);
        if (HasStyle(styles, DateTimeStyles::AdjustToUniversal)) result = result.ToUniversalTime();
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<DateTime> ParseDateTime(std::string_view text, const Culture& culture,
                                      DateTimeStyles styles) {
    CheckStyles(styles);
    styles = styles | DateTimeStyles::AllowWhiteSpaces;
    // Built once, on the first call, and shared afterwards. Other cultures rebuild their list on
    // each call, which makes them the slower path.
    static const std::vector<std::string> invariantPatterns = GeneralPatterns(Culture::Invariant());
    std::vector<std::string> own;
    const std::vector<std::string>* patterns = &invariantPatterns;
    // Compares addresses, not contents, so a copy of the invariant culture also takes the
    // rebuilding path.
    if (&culture != &Culture::Invariant()) {
        own = GeneralPatterns(culture);
        patterns = &own;
    }
    for (const std::string& pattern : *patterns) {
        Fields r;
        if (!ParseWithPattern(text, pattern, culture, styles, r)) continue;
        // A reading that names no real date (2/30/2024) may still fit a later pattern.
        if (auto value = ToDateTime(r, styles)) return value;
    }
    return std::nullopt;
}

std::optional<DateTime> ParseRoundtrip(std::string_view text) {
    // Reads back what RoundtripText writes: UTC text returns as UTC, text with another offset as
    // local time, and text without a zone as Unspecified.
    return ParseExactDateTime(text, "o", Culture::Invariant(), DateTimeStyles::RoundtripKind);
}

}  // namespace pev
