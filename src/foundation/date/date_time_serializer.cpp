/*
 * Reads and writes date-times as text. The general reading tries the default date format, then the
 * exact formats, then Unix seconds; the Date, DateAndTime and Legacy functions pick from these
 * steps and differ in their order and in what a failure gives. Those that return a DateTime and
 * take a default finish in Labelled, so a parsed value and a default come back with the same kind.
 */
#include "foundation/date/date_time_serializer.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "platform/base/date_format.h"

namespace pev {
namespace DateTimeSerializer {

namespace {

// Bound to a position in Formats: reordering that table changes what Legacy::SerializeDateTime
// writes, just as DateAndTime::ToString depends on entry 0.
constexpr std::string_view kLegacyFormat = Formats[3];

DateTimeStyles Reading(bool assumeLocal) {
    return assumeLocal ? DateTimeStyles::AssumeLocal : DateTimeStyles::None;
}

constexpr DateTimeStyles kReadAsUtc =
    DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;

std::optional<DateTime> ParseFormats(std::string_view text, DateTimeStyles styles) {
    return ParseExactDateTime(text, std::span<const std::string_view>(Formats),
                              Culture::Invariant(), styles);
}

// Unix seconds of a whole-number text; empty for other texts and for numbers outside the
// date-time range.
std::optional<DateTime> ParseUnixSeconds(std::string_view text, bool assumeLocal) {
    const auto seconds = ParseInt64(text);
    if (!seconds) return std::nullopt;
    // Checked before the conversion, so a number out of range counts as unread text and the caller
    // moves on to its next step or default.
    if (*seconds < DateTime::MinUnixSeconds || *seconds > DateTime::MaxUnixSeconds) {
        return std::nullopt;
    }
    return assumeLocal ? Timestamp::FromUnixTimeSecondsLocal(*seconds)
                       : Timestamp::FromUnixTimeSecondsUtc(*seconds);
}

FormatError NotADateTime(std::string_view text) {
    return FormatError("String '" + std::string(text) +
                       "' was not recognized as a valid DateTime.");
}

// Sets the kind without converting the clock time: 10:00 stays 10:00.
DateTime Labelled(const DateTime& value, bool local) {
    return DateTime::SpecifyKind(value, local ? DateTimeKind::Local : DateTimeKind::Utc);
}

}  // namespace

// Leaves `result` untouched when no form fits, so callers go by the return value.
bool TryParseFromDateTimeString(std::string_view text, DateTime& result, bool assumeLocal) {
    const DateTimeStyles styles = Reading(assumeLocal);
    if (auto date = ParseExactDateTime(text, DefaultDateFormat, Culture::Invariant(), styles)) {
        result = *date;
        return true;
    }
    if (auto dateTime = ParseFormats(text, styles)) {
        result = *dateTime;
        return true;
    }
    // A text of digits is taken as Unix seconds only after the date formats have refused it;
    // Legacy::TryParseTimestampOrDateTime asks in the opposite order.
    if (auto stamp = ParseUnixSeconds(text, assumeLocal)) {
        result = *stamp;
        return true;
    }
    return false;
}

std::string Date::ToDateString(const DateTime& dateTime) {
    return FormatDateTime(dateTime, DefaultDateFormat);
}

std::string Date::ToDateString(const DateTime& dateTime, std::string_view format) {
    return FormatDateTime(dateTime, format);
}

DateTime Date::FromDateString(std::string_view text, const DateTime& defaultValue) {
    DateTime parsed;
    // A text that also carries a time of day is cut to its midnight, while defaultValue keeps its
    // time of day.
    if (TryParseFromDateTimeString(text, parsed, true)) return Labelled(parsed.Date(), true);
    return Labelled(defaultValue, true);
}

DateTime Date::FromDateString(std::string_view text, const DateTime& defaultValue,
                              std::string_view format) {
    // Only the given format is tried, and a time of day it reads is kept.
    const auto parsed =
        ParseExactDateTime(text, format, Culture::Invariant(), DateTimeStyles::AssumeLocal);
    return Labelled(parsed.value_or(defaultValue), true);
}

std::string DateAndTime::ToString(const DateTime& dateTime) {
    return FormatDateTime(dateTime, Formats[0]);
}

DateTime DateAndTime::ParseDateTimeLocal(std::string_view text) {
    // Unix seconds are not tried here: a text that fits none of Formats is an error.
    if (auto parsed = ParseFormats(text, DateTimeStyles::AssumeLocal)) return *parsed;
    throw NotADateTime(text);
}

DateTime DateAndTime::ParseDateTimeUtc(std::string_view text) {
    if (auto parsed = ParseFormats(text, kReadAsUtc)) return *parsed;
    throw NotADateTime(text);
}

DateTime DateAndTime::ParseDateTimeLocal(std::string_view text, const DateTime& defaultValue) {
    return Labelled(ParseFormats(text, DateTimeStyles::AssumeLocal).value_or(defaultValue), true);
}

DateTime DateAndTime::ParseDateTimeUtc(std::string_view text, const DateTime& defaultValue) {
    // A default is only labelled as UTC, not converted, so it has to be given in UTC already.
    return Labelled(ParseFormats(text, kReadAsUtc).value_or(defaultValue), false);
}

std::string Legacy::SerializeDateTime(const DateTime& dateTime) {
    return FormatDateTime(dateTime, kLegacyFormat);
}

DateTime Legacy::ParseDate(std::string_view text) {
    // Tries all of Formats, so the format SerializeDateTime writes is among those accepted.
    return DateAndTime::ParseDateTimeLocal(text);
}

bool Legacy::TryParseTimestampOrDateTime(std::string_view text, DateTime& result,
                                         bool assumeLocal) {
    // Whole numbers are tried first: "1714521600" is the instant 2024-05-01 00:00:00 UTC.
    if (auto stamp = ParseUnixSeconds(text, assumeLocal)) {
        result = *stamp;
        return true;
    }
    if (TryParseFromDateTimeString(text, result, false)) return true;
    // Overwrites whatever the caller had in `result`, unlike TryParseFromDateTimeString.
    result = DateTime::MinValue;
    return false;
}

DateTime Legacy::ParseTimestampOrDateTime(std::string_view text, const DateTime& defaultValue,
                                          bool assumeLocal) {
    DateTime parsed;
    const bool ok = TryParseTimestampOrDateTime(text, parsed, assumeLocal);
    return Labelled(ok ? parsed : defaultValue, assumeLocal);
}

DateTime Legacy::ParseTimestampOrDateTime(std::string_view text, const DateTime& defaultValue,
                                          std::string_view format, bool assumeLocal,
                                          const Culture& provider) {
    // Unix seconds win even when a format is given: "20240501" is read as a count of seconds,
    // which falls in August 1970, and not as a date of eight digits.
    if (auto stamp = ParseUnixSeconds(text, assumeLocal)) return Labelled(*stamp, assumeLocal);
    std::optional<DateTime> parsed;
    // Without a format the general reading applies and `provider` plays no part; with one, no
    // other date form is tried.
    if (format.empty()) {
        DateTime general;
        if (TryParseFromDateTimeString(text, general, assumeLocal)) parsed = general;
    } else {
        parsed = ParseExactDateTime(text, format, provider, Reading(assumeLocal));
    }
    return Labelled(parsed.value_or(defaultValue), assumeLocal);
}

std::string Legacy::ConvertToTimestamp(std::string_view text, const DateTime& defaultValue) {
    DateTime parsed;
    // A text that is read as Unix seconds comes back as the same number, since it is taken as UTC
    // and converted straight back.
    if (!TryParseFromDateTimeString(text, parsed, false)) parsed = defaultValue;
    return std::to_string(Timestamp::ToUnixTimeSeconds(parsed));
}

}  // namespace DateTimeSerializer
}  // namespace pev
