#pragma once

#include "platform/base/date_time.h"
#include "platform/base/date_time_offset.h"
#include "platform/base/number_text.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pev {

// How a parse treats white space and time zones; the design's flags, same values.
enum class DateTimeStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowInnerWhite = 4,
    AllowWhiteSpaces = 7,
    NoCurrentDateDefault = 8,
    AdjustToUniversal = 16,
    AssumeLocal = 32,
    AssumeUniversal = 64,
    RoundtripKind = 128,
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles set, DateTimeStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Formats with one standard letter (d D f F g G m M o O r R s t T u U y Y) or a custom
// pattern: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff,
// F..FFFFFFF, tt t, z zz zzz, K, g, ':' and '/' (the culture's separators), quoted literals
// ('T', "Z"), \x escapes, %x single specifiers; every other character is itself ('-', ' ',
// '.', 'T', 'Z'). Throws FormatError for a malformed pattern. A DateTime's K is "Z" for UTC,
// the local offset for local and nothing for unspecified; z/zz/zzz show the local offset
// (zero for a UTC value). A DateTimeOffset shows its own offset.
std::string FormatDateTime(const DateTime& value, std::string_view format,
                           const Culture& culture = Culture::Invariant());
std::string FormatDateTime(const DateTimeOffset& value, std::string_view format,
                           const Culture& culture = Culture::Invariant());
// The device culture's general form ("G"): "MM/dd/yyyy HH:mm:ss" for the invariant culture,
// with " zzz" added for a DateTimeOffset.
std::string GeneralDateTimeText(const DateTime& value, const Culture& culture = Culture::Current());
std::string GeneralDateTimeText(const DateTimeOffset& value,
                                const Culture& culture = Culture::Current());
// The round-trip form "o": 2024-05-01T10:30:00.0000000Z (UTC), +02:00 (local), bare (unspecified).
std::string RoundtripText(const DateTime& value);

// Exact parse: the whole text must follow the pattern (or one of the patterns, first match
// wins). On parse the specifiers take exactly their width (yyyy four digits, MM two), a single
// letter takes one or two digits, F takes up to its count. An unquoted Z reads the UTC
// designator "Z" (or "GMT"), K reads "Z", an offset or nothing. Any failure, a malformed
// pattern included, gives an empty result.
//
// Kinds: text without a zone gives an unspecified value, a local one with AssumeLocal, and
// with AssumeUniversal a UTC reading converted to local time (kept UTC with
// AdjustToUniversal). Text with a zone is converted to local time, or to UTC with
// AdjustToUniversal; RoundtripKind keeps "Z" as UTC. Contradicting styles (AssumeLocal with
// AssumeUniversal, RoundtripKind with Assume* or AdjustToUniversal) are a programming error
// and throw std::invalid_argument.
std::optional<DateTime> ParseExactDateTime(std::string_view text, std::string_view format,
                                           const Culture& culture = Culture::Invariant(),
                                           DateTimeStyles styles = DateTimeStyles::None);
std::optional<DateTime> ParseExactDateTime(std::string_view text,
                                           std::span<const std::string_view> formats,
                                           const Culture& culture = Culture::Invariant(),
                                           DateTimeStyles styles = DateTimeStyles::None);
// Without a zone in the text the offset is the local one (zero with AssumeUniversal).
std::optional<DateTimeOffset> ParseExactDateTimeOffset(
    std::string_view text, std::string_view format, const Culture& culture = Culture::Invariant(),
    DateTimeStyles styles = DateTimeStyles::None);

// The device culture's general parse: white space around and inside is allowed; dates in
// the culture's order (month/day/year for the invariant culture) with '/', '-' or '.'
// between the parts, year-first dates, ISO 8601 ("2024-05-01T10:30:00Z"), month names
// ("1 May 2024", "May 1, 2024", "Wed, 01 May 2024 10:30:00 GMT"), an optional time of
// 24-hour or AM/PM form with seconds and fractions, and an optional zone. A time alone takes
// today's local date. Kinds follow the exact parse's rules.
std::optional<DateTime> ParseDateTime(std::string_view text,
                                      const Culture& culture = Culture::Current(),
                                      DateTimeStyles styles = DateTimeStyles::None);
// Reads RoundtripText back with its kind.
std::optional<DateTime> ParseRoundtrip(std::string_view text);

}  // namespace pev
