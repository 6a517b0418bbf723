/*
 * Builds, combines and prints durations held as a signed 64-bit tick count. The double-based
 * factories and the scaling operators pass through FromUnits and the calendar-style constructors
 * through CheckedTotal, so in both cases the range is tested before the value is cast to an
 * integer. Sums and differences stay in integer arithmetic and are therefore exact. Formatting
 * splits the magnitude into components once, then either writes a standard form or walks a custom
 * format from left to right.
 */
#include "platform/base/time_span.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace pev {

namespace {

// Scales in double and lets the cast drop the part below one tick: 1.5 with TicksPerSecond gives
// 15,000,000. NaN needs its own test because it compares false with both range limits and would
// otherwise reach the cast, which is undefined for it. Infinities are caught by the range test.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) throw std::overflow_error("TimeSpan does not accept a NaN value.");
    double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is the first double past the range; every smaller double converts exactly.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// The total arrives in floating point so that large int arguments cannot overflow an integer
// before this test. For example, 2,147,483,647 days is about 1.86e21 ticks, above the limit of
// about 9.22e18, and throws.
std::int64_t CheckedTotal(long double totalTicks) {
    if (totalTicks > static_cast<long double>(INT64_MAX) ||
        totalTicks < static_cast<long double>(INT64_MIN))
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    return static_cast<std::int64_t>(totalTicks);
}

// Fills with zeros on the left up to the width but never cuts: 5 at width 2 gives "05", 123 stays
// "123". Values must not be negative, since the zeros would go before the minus sign.
std::string Pad(std::int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Length of the run of equal characters starting at pos, so "hh\:mm" at 0 gives 2. It is at least
// 1 for a pos inside the format.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatError("Input string was not in a correct TimeSpan format: \"" +
                      std::string(format) + "\"");
}

}  // namespace

// The parts are not held to clock ranges and may be negative; they are simply summed, so (0, 90,
// 0) is one and a half hours.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTotal((static_cast<long double>(hours) * 3600 + minutes * 60.0L + seconds) *
                          TicksPerSecond)) {}

// Works in milliseconds before the last step: one day and 500 ms is 86,400,500 ms, or
// 864,005,000,000 ticks.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTotal(
          ((static_cast<long double>(days) * 86400 + hours * 3600.0L + minutes * 60.0L + seconds) *
               1000.0L +
           milliseconds) *
          TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // The 64-bit range reaches one tick further below zero than above it, so negating this one
    // value would be signed overflow. Negate has the same guard.
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("The duration cannot be returned for TimeSpan.MinValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a TimeSpan is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

// Checked directly instead of adding the negated operand, because Negate throws for MinValue even
// where the difference fits: -1 tick minus MinValue is exactly MaxValue.
TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

// The ticks pass through double, so spans beyond 2^53 ticks (about 28.5 years) may be rounded
// before scaling.
TimeSpan operator*(TimeSpan span, double factor) {
    return FromUnits(static_cast<double>(span.ticks_) * factor, 1);
}

// A zero divisor yields an infinity, or NaN for a zero span, and FromUnits turns both into an
// overflow_error.
TimeSpan operator/(TimeSpan span, double divisor) {
    return FromUnits(static_cast<double>(span.ticks_) / divisor, 1);
}

std::string TimeSpan::ToString() const {
    return ToString("c");
}

// The magnitude is unsigned so that MinValue, whose absolute value 2^63 has no signed form, can
// still be printed. As an example, 93,784.5 seconds is "1.02:03:04.5000000" in "c" and, with "."
// as the culture's separator, "1:2:03:04.5" in "g".
std::string TimeSpan::ToString(std::string_view format, const Culture& culture) const {
    // Components as magnitudes; the sign is written by the standard forms only.
    std::uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t hours = magnitude / TicksPerHour % 24;
    std::uint64_t minutes = magnitude / TicksPerMinute % 60;
    std::uint64_t seconds = magnitude / TicksPerSecond % 60;
    std::uint64_t fraction = magnitude % TicksPerSecond;
    std::string sign = ticks_ < 0 ? "-" : "";

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string out = sign;
        if (days > 0) out += std::to_string(days) + ".";
        out += Pad(static_cast<std::int64_t>(hours), 2) + ":" +
               Pad(static_cast<std::int64_t>(minutes), 2) + ":" +
               Pad(static_cast<std::int64_t>(seconds), 2);
        // A tick is a ten-millionth of a second, so the fraction needs all seven places: 5,000
        // ticks print as ".0005000".
        if (fraction > 0) out += "." + Pad(static_cast<std::int64_t>(fraction), 7);
        return out;
    }
    if (format == "g" || format == "G") {
        bool full = format == "G";
        std::string out = ticks_ < 0 ? culture.negativeSign : "";
        if (full || days > 0) out += std::to_string(days) + ":";
        out += (full ? Pad(static_cast<std::int64_t>(hours), 2) : std::to_string(hours)) + ":" +
               Pad(static_cast<std::int64_t>(minutes), 2) + ":" +
               Pad(static_cast<std::int64_t>(seconds), 2);
        if (full) {
            out += culture.decimalSeparator + Pad(static_cast<std::int64_t>(fraction), 7);
        } else if (fraction > 0) {
            // The fraction is not zero here, so stripping zeros stops at a digit and never empties
            // the string.
            std::string f = Pad(static_cast<std::int64_t>(fraction), 7);
            while (f.back() == '0') f.pop_back();
            out += culture.decimalSeparator + f;
        }
        return out;
    }
    // A single character that is not a standard form is refused, so a lone hour specifier has to
    // be written "%h".
    if (format.size() == 1 && format != "%") ThrowBadFormat(format);

    std::string out;
    // Each case moves i past what it consumed, because the loop header does not advance it.
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        int count = RepeatCount(format, i);
        switch (c) {
            case 'h':
            case 'm':
            case 's': {
                if (count > 2) ThrowBadFormat(format);
                std::uint64_t v = c == 'h' ? hours : c == 'm' ? minutes : seconds;
                out += Pad(static_cast<std::int64_t>(v), count);
                i += count;
                break;
            }
            // Eight digits are enough for the largest span, which is 10,675,199 days.
            case 'd':
                if (count > 8) ThrowBadFormat(format);
                out += Pad(static_cast<std::int64_t>(days), count);
                i += count;
                break;
            case 'f':
            case 'F': {
                if (count > 7) ThrowBadFormat(format);
                // Extra digits are cut, not rounded: a fraction of 1,239,999 with "ff" gives "12".
                std::string digits = Pad(static_cast<std::int64_t>(fraction), 7).substr(0, count);
                // 'F' may leave nothing at all, but a literal before it stays: "ss\.FF" at five
                // seconds gives "05.".
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                }
                out += digits;
                i += count;
                break;
            }
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so the other kind can appear
                // inside it. A backslash has no special meaning there.
                std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) ThrowBadFormat(format);
                out.append(format.substr(i + 1, close - i - 1));
                i = close + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) ThrowBadFormat(format);
                out.push_back(format[i + 1]);
                i += 2;
                break;
            case '%':
                // "%h" is the single specifier h; a lone or doubled % is malformed.
                if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat(format);
                ++i;
                break;
            // Separators must be quoted or escaped, so a bare "hh:mm" ends up here.
            default:
                ThrowBadFormat(format);
        }
    }
    return out;
}

}  // namespace pev
