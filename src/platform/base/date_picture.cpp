/*
 * Writes a Moment as text along a custom pattern. FormatPicture turns the clock ticks into a
 * DateTime for the calendar and clock parts, then walks the pattern run by run and appends to one
 * string, with helpers for padding, fractions, zones and quoted literals. The walk follows the
 * same run and '%' rules as ParseWithPattern, so a change to the syntax belongs in both. A
 * malformed pattern throws from the middle of the walk and the partial text is lost.
 */
#include "platform/base/date_picture.h"

#include <algorithm>

#include "platform/base/date_pattern_scanner.h"
#include "platform/base/time_zone.h"

namespace pev::dates {

void ThrowBadFormat(std::string_view format) {
    throw FormatError("Input string was not in a correct date and time format: \"" +
                      std::string(format) + "\"");
}

// The remainder keeps the sign of the offset, so this cuts toward zero: -01:30:30 becomes -01:30.
TimeSpan WholeMinutes(TimeSpan offset) {
    return TimeSpan(offset.Ticks() - offset.Ticks() % TimeSpan::TicksPerMinute);
}

namespace {

// Widens but never cuts: 2024 with width 2 stays "2024". Values must not be negative, or the zeros
// would land before the minus sign.
std::string Pad(std::int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// One letter: the bare number; two or more: two digits.
std::string Number(int value, int count) {
    return count == 1 ? std::to_string(value) : Pad(value, 2);
}

// The offset that z and K show.
TimeSpan ZoneOffsetOf(const Moment& m) {
    // A stored offset wins over the kind.
    if (m.offset) return *m.offset;
    if (m.kind == DateTimeKind::Utc) return TimeSpan::Zero;
    // An unspecified value is looked up as if it were local, so z shows an offset for it although
    // K writes nothing.
    return WholeMinutes(TimeZone::UtcOffsetAt(DateTime(m.clockTicks, DateTimeKind::Local)));
}

std::string FormatOffset(TimeSpan offset, int count) {
    std::string out = offset < TimeSpan::Zero ? "-" : "+";
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    // The sign is already in the text, so hours and minutes are split from the absolute value:
    // -330 minutes gives "-05:30", or "-5" for a single z.
    if (minutes < 0) minutes = -minutes;
    std::int64_t hours = minutes / 60;
    if (count == 1) return out + std::to_string(hours);
    out += Pad(hours, 2);
    if (count >= 3) out += ":" + Pad(minutes % 60, 2);
    return out;
}

// f shows `count` digits of the second's fraction, F the same without trailing zeros.
void AppendFraction(std::string& out, std::int64_t fraction, char letter, int count,
                    std::string_view format) {
    if (count > 7) ThrowBadFormat(format);
    // Padding to seven digits first keeps the leading zeros: 500,000 ticks become "0500000", which
    // fff shows as "050" and FFF as "05". Extra digits are cut, not rounded.
    std::string digits = Pad(fraction, 7).substr(0, count);
    if (letter == 'F') {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Nothing to show: drop the point that would introduce it.
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
    }
    out += digits;
}

// K: the offset of a local or offset value, "Z" for UTC, nothing for an unspecified kind.
void AppendZone(std::string& out, const Moment& m) {
    // The offset is tested first, so a zero offset is written "+00:00" and not "Z".
    if (m.offset || m.kind == DateTimeKind::Local)
        out += FormatOffset(ZoneOffsetOf(m), 3);
    else if (m.kind == DateTimeKind::Utc)
        out += "Z";
}

// The quoted literal that starts at f[i]; moves `i` past its closing quote.
void AppendQuoted(std::string& out, std::string_view f, std::size_t& i) {
    const char quote = f[i];
    std::size_t j = i + 1;
    for (; j < f.size() && f[j] != quote; ++j) {
        // The escaped character is copied as it is, so 'o\'clock' gives o'clock.
        if (f[j] == '\\') {
            if (++j >= f.size()) ThrowBadFormat(f);
        }
        out.push_back(f[j]);
    }
    if (j >= f.size()) ThrowBadFormat(f);
    i = j + 1;
}

}  // namespace

std::string FormatPicture(const Moment& m, std::string_view f, const Culture& c) {
    DateTime clock(m.clockTicks);
    // Year() and Month() each split the full tick count, so they are taken once, ahead of the
    // loop.
    const int year = clock.Year();
    const int month = clock.Month();
    const int hour = clock.Hour();

    std::string out;
    bool single = false;  // after '%': the next specifier stands alone
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const int count = single ? 1 : RepeatCount(f, i);
        single = false;
        std::size_t step = static_cast<std::size_t>(count);
        switch (ch) {
            case 'g':
                out += c.eraName;
                break;
            case 'h':
                // Midnight and noon both show 12, and 13 shows 1.
                out += Number(hour % 12 == 0 ? 12 : hour % 12, count);
                break;
            case 'H':
                out += Number(hour, count);
                break;
            case 'm':
                out += Number(clock.Minute(), count);
                break;
            case 's':
                out += Number(clock.Second(), count);
                break;
            case 'f':
            case 'F':
                // The remainder is the part below a second, 0 to 9,999,999 ticks, which fits the
                // seven digits.
                AppendFraction(out, m.clockTicks % TimeSpan::TicksPerSecond, ch, count, f);
                break;
            case 't': {
                const std::string& mark = hour < 12 ? c.amDesignator : c.pmDesignator;
                out += count == 1 ? mark.substr(0, 1) : mark;
                break;
            }
            case 'd':
                // Three letters give the short name, four or more the full one.
                out += count <= 2 ? Number(clock.Day(), count)
                                  : (count == 3 ? c.abbreviatedDayNames
                                                : c.dayNames)[static_cast<int>(clock.DayOfWeek())];
                break;
            case 'M':
                out += count <= 2
                           ? Number(month, count)
                           : (count == 3 ? c.abbreviatedMonthNames : c.monthNames)[month - 1];
                break;
            case 'y':
                // 2005 gives "5" for y, "05" for yy and "2005" for yyyy; longer runs add leading
                // zeros, as "02005" for yyyyy.
                out += count <= 2 ? Number(year % 100, count) : Pad(year, count);
                break;
            case 'z':
                out += FormatOffset(ZoneOffsetOf(m), std::min(count, 3));
                break;
            case 'K':
                AppendZone(out, m);
                step = 1;
                break;
            case ':':
                out += c.timeSeparator;
                step = 1;
                break;
            case '/':
                out += c.dateSeparator;
                step = 1;
                break;
            case '\'':
            case '"':
                AppendQuoted(out, f, i);
                step = 0;
                break;
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f);
                // The flag lasts for one round, so "%dd" writes the bare day twice.
                single = true;
                step = 1;
                break;
            case '\\':
                if (i + 1 >= f.size()) ThrowBadFormat(f);
                out.push_back(f[i + 1]);
                step = 2;
                break;
            default:
                // An unquoted Z ends up here and is written as a plain letter whatever the value's
                // kind, whereas ParseWithPattern reads it as the UTC designator.
                out.push_back(ch);
                step = 1;
                break;
        }
        i += step;
    }
    return out;
}

}  // namespace pev::dates
