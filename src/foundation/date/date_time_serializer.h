#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time/unix_time.h"
#include "platform/base/date_time.h"
#include "platform/base/number_text.h"

namespace pev {

// The game's own date and date-time texts (remote data, schedules, logs). Every fixed format
// is read and written in the invariant culture; the Unix-time conversions are Timestamp's.
namespace DateTimeSerializer {

inline constexpr std::string_view DefaultDateFormat = "yyyy-MM-dd";

// Date-time texts, day-first forms first. The first is the date-time output format, the
// fourth the legacy one. None of them accepts a date without a time.
inline constexpr std::array<std::string_view, 12> Formats{
    "dd/MM/yyyy HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
    "dd-MM-yyyy HH:mm",    "dd.MM.yyyy HH:mm",    "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
    "yyyy.MM.dd HH:mm:ss", "yyyy/MM/dd HH:mm",    "yyyy-MM-dd HH:mm",    "yyyy.MM.dd HH:mm",
};

// The general parse of a date or date-time text, first success wins:
//   1. exactly "yyyy-MM-dd";
//   2. exactly one of Formats;
//   3. a whole 64-bit number, as Unix seconds.
// Steps 1 and 2 read the text as local time when `assumeLocal` (kind Local), else as written
// (kind Unspecified); step 3 gives a local or a UTC date-time by `assumeLocal`. No
// culture-dependent parse takes part: the game's day-first texts read day-first on every
// device, whatever its date order.
bool TryParseFromDateTimeString(std::string_view text, DateTime& result, bool assumeLocal);

struct Date {
    // "yyyy-MM-dd", or the given pattern.
    static std::string ToDateString(const DateTime& dateTime);
    static std::string ToDateString(const DateTime& dateTime, std::string_view format);
    // The date part of the general parse with the local assumption, else `defaultValue`;
    // labelled local either way.
    static DateTime FromDateString(std::string_view text, const DateTime& defaultValue);
    // An exact parse in `format` read as local time, else `defaultValue`; labelled local.
    static DateTime FromDateString(std::string_view text, const DateTime& defaultValue,
                                   std::string_view format);
};

struct DateAndTime {
    // "dd/MM/yyyy HH:mm:ss".
    static std::string ToString(const DateTime& dateTime);
    // Exactly one of Formats, read as local time; FormatError when none matches.
    static DateTime ParseDateTimeLocal(std::string_view text);
    // Exactly one of Formats, read as UTC and labelled UTC; FormatError when none matches.
    static DateTime ParseDateTimeUtc(std::string_view text);
    // The same, with `defaultValue` when no format matches (relabelled local or UTC).
    static DateTime ParseDateTimeLocal(std::string_view text, const DateTime& defaultValue);
    static DateTime ParseDateTimeUtc(std::string_view text, const DateTime& defaultValue);
};

struct Legacy {
    // "dd/MM/yyyy HH:mm" (the level-unlock configuration's form).
    static std::string SerializeDateTime(const DateTime& dateTime);
    // As DateAndTime::ParseDateTimeLocal.
    static DateTime ParseDate(std::string_view text);
    // A whole number is Unix seconds (local or UTC by `assumeLocal`); otherwise the general
    // parse without the local assumption; otherwise DateTime::MinValue and false.
    static bool TryParseTimestampOrDateTime(std::string_view text, DateTime& result,
                                            bool assumeLocal);
    // TryParseTimestampOrDateTime's value, or `defaultValue`; labelled local when
    // `assumeLocal`, else UTC.
    static DateTime ParseTimestampOrDateTime(std::string_view text, const DateTime& defaultValue,
                                             bool assumeLocal);
    // A whole number is Unix seconds; otherwise, with an empty `format`, the general parse
    // (with `assumeLocal`), else an exact parse in `format` with `provider` (read as local
    // time when `assumeLocal`, else as written). `defaultValue` on failure; the result is
    // labelled local or UTC by `assumeLocal`.
    static DateTime ParseTimestampOrDateTime(std::string_view text, const DateTime& defaultValue,
                                             std::string_view format, bool assumeLocal,
                                             const Culture& provider = Culture::Invariant());
    // A pattern without the flag would silently turn into the flag; say which one is meant.
    static DateTime ParseTimestampOrDateTime(std::string_view, const DateTime&,
                                             const char*) = delete;
    // The general parse without the local assumption, else `defaultValue`, as Unix seconds in
    // decimal text.
    static std::string ConvertToTimestamp(std::string_view text, const DateTime& defaultValue);
};

}  // namespace DateTimeSerializer

}  // namespace pev
