#include "platform/base/date_format.h"

#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace pev {

namespace {

constexpr std::string_view kRoundtripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view kUniversalPattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// A value to format: clock ticks with either a DateTime's kind or a DateTimeOffset's offset.
struct Moment {
    std::int64_t clockTicks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::optional<TimeSpan> offset;
};

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatError("Input string was not in a correct date and time format: \"" +
                      std::string(format) + "\"");
}

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

std::string Pad(std::int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

TimeSpan WholeMinutes(TimeSpan offset) {
    return TimeSpan(offset.Ticks() - offset.Ticks() % TimeSpan::TicksPerMinute);
}

// The offset that z and K show.
TimeSpan ZoneOffsetOf(const Moment& m) {
    if (m.offset) return *m.offset;
    if (m.kind == DateTimeKind::Utc) return TimeSpan::Zero;
    return WholeMinutes(TimeZone::UtcOffsetAt(DateTime(m.clockTicks, DateTimeKind::Local)));
}

std::string FormatOffset(TimeSpan offset, int count) {
    std::string out = offset < TimeSpan::Zero ? "-" : "+";
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    if (minutes < 0) minutes = -minutes;
    std::int64_t hours = minutes / 60;
    if (count == 1) return out + std::to_string(hours);
    out += Pad(hours, 2);
    if (count >= 3) out += ":" + Pad(minutes % 60, 2);
    return out;
}

// The pattern of a one-letter format; may move the value to UTC as that format requires.
std::string StandardPattern(char letter, Moment& m, const Culture*& culture) {
    const Culture& c = *culture;
    switch (letter) {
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
        case 'o':
        case 'O':
            culture = &Culture::Invariant();
            return std::string(kRoundtripPattern);
        case 's':
            culture = &Culture::Invariant();
            return std::string(kSortablePattern);
        case 'r':
        case 'R':
        case 'u':
            culture = &Culture::Invariant();
            if (m.offset) {
                m.clockTicks -= m.offset->Ticks();
                m.offset = TimeSpan::Zero;
            }
            return std::string(letter == 'u' ? kUniversalPattern : kRfc1123Pattern);
        case 'U':
            if (m.offset) ThrowBadFormat("U");
            m.clockTicks = DateTime(m.clockTicks, m.kind).ToUniversalTime().Ticks();
            m.kind = DateTimeKind::Utc;
            return c.longDatePattern + " " + c.longTimePattern;
        default:
            ThrowBadFormat(std::string_view(&letter, 1));
    }
}

std::string FormatCustom(const Moment& m, std::string_view f, const Culture& c) {
    DateTime clock(m.clockTicks);
    int year = clock.Year();
    int month = clock.Month();
    int day = clock.Day();
    int hour = clock.Hour();
    std::int64_t fraction = m.clockTicks % TimeSpan::TicksPerSecond;

    std::string out;
    bool single = false;  // after '%': the next specifier stands alone
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        int count = single ? 1 : RepeatCount(f, i);
        single = false;
        switch (ch) {
            case 'g':
                out += c.eraName;
                i += count;
                break;
            case 'h': {
                int h12 = hour % 12 == 0 ? 12 : hour % 12;
                out += count == 1 ? std::to_string(h12) : Pad(h12, 2);
                i += count;
                break;
            }
            case 'H':
            case 'm':
            case 's': {
                int v = ch == 'H' ? hour : ch == 'm' ? clock.Minute() : clock.Second();
                out += count == 1 ? std::to_string(v) : Pad(v, 2);
                i += count;
                break;
            }
            case 'f':
            case 'F': {
                if (count > 7) ThrowBadFormat(f);
                std::string digits = Pad(fraction, 7).substr(0, count);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // Nothing to show: drop the point that would introduce it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                i += count;
                break;
            }
            case 't': {
                const std::string& mark = hour < 12 ? c.amDesignator : c.pmDesignator;
                out += count == 1 ? mark.substr(0, 1) : mark;
                i += count;
                break;
            }
            case 'd':
                if (count <= 2)
                    out += count == 1 ? std::to_string(day) : Pad(day, 2);
                else
                    out += (count == 3 ? c.abbreviatedDayNames
                                       : c.dayNames)[static_cast<int>(clock.DayOfWeek())];
                i += count;
                break;
            case 'M':
                if (count <= 2)
                    out += count == 1 ? std::to_string(month) : Pad(month, 2);
                else
                    out += (count == 3 ? c.abbreviatedMonthNames : c.monthNames)[month - 1];
                i += count;
                break;
            case 'y':
                if (count <= 2)
                    out += count == 1 ? std::to_string(year % 100) : Pad(year % 100, 2);
                else
                    out += Pad(year, count);
                i += count;
                break;
            case 'z':
                out += FormatOffset(ZoneOffsetOf(m), std::min(count, 3));
                i += count;
                break;
            case 'K':
                if (m.offset || m.kind == DateTimeKind::Local)
                    out += FormatOffset(ZoneOffsetOf(m), 3);
                else if (m.kind == DateTimeKind::Utc)
                    out += "Z";
                ++i;
                break;
            case ':':
                out += c.timeSeparator;
                ++i;
                break;
            case '/':
                out += c.dateSeparator;
                ++i;
                break;
            case '\'':
            case '"': {
                std::size_t j = i + 1;
                for (; j < f.size() && f[j] != ch; ++j) {
                    if (f[j] == '\\') {
                        if (++j >= f.size()) ThrowBadFormat(f);
                    }
                    out.push_back(f[j]);
                }
                if (j >= f.size()) ThrowBadFormat(f);
                i = j + 1;
                break;
            }
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f);
                single = true;
                ++i;
                break;
            case '\\':
                if (i + 1 >= f.size()) ThrowBadFormat(f);
                out.push_back(f[i + 1]);
                i += 2;
                break;
            default:
                out.push_back(ch);
                ++i;
                break;
        }
    }
    return out;
}

std::string FormatMoment(Moment m, std::string_view format, const Culture& culture) {
    const Culture* c = &culture;
    if (format.size() == 1) {
        std::string pattern = StandardPattern(format[0], m, c);
        return FormatCustom(m, pattern, *c);
    }
    return FormatCustom(m, format, *c);
}

// ---------------------------------------------------------------- parsing

struct Fields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    std::int64_t fraction = 0;
    int dayOfWeek = -1;
    int timeMark = -1;  // 0 AM, 1 PM
    bool twoDigitYear = false;
    bool zoneUsed = false;
    bool zoneUtc = false;
    TimeSpan zoneOffset;
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool MatchExact(std::string_view s, std::size_t& p, std::string_view word) {
    if (word.empty() || s.substr(p, word.size()) != word) return false;
    p += word.size();
    return true;
}

bool MatchIgnoreCase(std::string_view s, std::size_t& p, std::string_view word) {
    if (word.empty() || p + word.size() > s.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(s[p + i]) != Lower(word[i])) return false;
    p += word.size();
    return true;
}

bool ParseDigits(std::string_view s, std::size_t& p, int minLen, int maxLen, int& result) {
    int n = 0;
    int value = 0;
    while (n < maxLen && p + n < s.size() && s[p + n] >= '0' && s[p + n] <= '9') {
        const int digit = s[p + n] - '0';
        // A run of digits too long for an int is no date field: fail instead of overflowing.
        if (value > (std::numeric_limits<int>::max() - digit) / 10) return false;
        value = value * 10 + digit;
        ++n;
    }
    if (n < minLen) return false;
    p += n;
    result = value;
    return true;
}

// Longest name that matches, so "May" does not cut "Mayo"-like longer names short.
int MatchName(std::string_view s, std::size_t& p, const std::string* names, int count) {
    int best = -1;
    std::size_t bestLen = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t q = p;
        if (names[i].size() > bestLen && MatchIgnoreCase(s, q, names[i])) {
            best = i;
            bestLen = names[i].size();
        }
    }
    if (best >= 0) p += bestLen;
    return best;
}

bool SetOnce(int& field, int value) {
    if (field >= 0 && field != value) return false;
    field = value;
    return true;
}

// "+h", "+hh", "+hh:mm" or "+hhmm" (len 3).
bool ParseOffset(std::string_view s, std::size_t& p, int len, Fields& r) {
    if (p >= s.size() || (s[p] != '+' && s[p] != '-')) return false;
    bool negative = s[p] == '-';
    ++p;
    int hours = 0;
    int minutes = 0;
    if (len <= 2) {
        if (!ParseDigits(s, p, len == 1 ? 1 : 2, 2, hours)) return false;
    } else {
        if (!ParseDigits(s, p, 1, 2, hours)) return false;
        if (p < s.size() && s[p] == ':') ++p;
        if (!ParseDigits(s, p, 2, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    std::int64_t ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
    if (ticks > 14 * TimeSpan::TicksPerHour) return false;
    if (r.zoneUsed) return false;
    r.zoneUsed = true;
    r.zoneOffset = TimeSpan(negative ? -ticks : ticks);
    return true;
}

bool MarkUtc(Fields& r) {
    if (r.zoneUsed && r.zoneOffset != TimeSpan::Zero) return false;
    r.zoneUsed = true;
    r.zoneUtc = true;
    r.zoneOffset = TimeSpan::Zero;
    return true;
}

bool ParseWithPattern(std::string_view s, std::string_view f, const Culture& c,
                      DateTimeStyles styles, Fields& r) {
    std::size_t p = 0;
    if (HasStyle(styles, DateTimeStyles::AllowLeadingWhite))
        while (p < s.size() && IsWhite(s[p])) ++p;
    if (HasStyle(styles, DateTimeStyles::AllowTrailingWhite))
        while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    bool innerWhite = HasStyle(styles, DateTimeStyles::AllowInnerWhite);

    bool single = false;
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        int count = single ? 1 : RepeatCount(f, i);
        single = false;
        int v = 0;
        switch (ch) {
            case 'y':
                if (count <= 2) {
                    if (!ParseDigits(s, p, count == 1 ? 1 : 2, 2, v)) return false;
                    r.twoDigitYear = true;
                } else if (!ParseDigits(s, p, count, count, v)) {
                    return false;
                }
                if (!SetOnce(r.year, v)) return false;
                i += count;
                break;
            case 'M':
                if (count <= 2) {
                    if (!ParseDigits(s, p, count == 1 ? 1 : 2, 2, v)) return false;
                } else {
                    v = MatchName(s, p,
                                  (count == 3 ? c.abbreviatedMonthNames : c.monthNames).data(),
                                  12) +
                        1;
                    if (v == 0) return false;
                }
                if (!SetOnce(r.month, v)) return false;
                i += count;
                break;
            case 'd':
                if (count <= 2) {
                    if (!ParseDigits(s, p, count == 1 ? 1 : 2, 2, v)) return false;
                    if (!SetOnce(r.day, v)) return false;
                } else {
                    v = MatchName(s, p, (count == 3 ? c.abbreviatedDayNames : c.dayNames).data(),
                                  7);
                    if (v < 0 || !SetOnce(r.dayOfWeek, v)) return false;
                }
                i += count;
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's': {
                if (!ParseDigits(s, p, count < 2 ? 1 : 2, 2, v)) return false;
                int& field = ch == 'm' ? r.minute : ch == 's' ? r.second : r.hour;
                if (!SetOnce(field, v)) return false;
                i += count;
                break;
            }
            case 'f':
            case 'F': {
                if (count > 7) return false;
                std::size_t start = p;
                if (!ParseDigits(s, p, ch == 'f' ? count : 0, count, v)) return false;
                int n = static_cast<int>(p - start);
                std::int64_t fraction = v;
                for (int k = n; k < 7; ++k) fraction *= 10;
                r.fraction = fraction;
                i += count;
                break;
            }
            case 't': {
                std::string_view am = c.amDesignator;
                std::string_view pm = c.pmDesignator;
                if (count == 1) {
                    am = am.substr(0, 1);
                    pm = pm.substr(0, 1);
                }
                if (MatchIgnoreCase(s, p, am))
                    v = 0;
                else if (MatchIgnoreCase(s, p, pm))
                    v = 1;
                else
                    return false;
                if (!SetOnce(r.timeMark, v)) return false;
                i += count;
                break;
            }
            case 'z':
                if (!ParseOffset(s, p, std::min(count, 3), r)) return false;
                i += count;
                break;
            case 'K':
                if (p < s.size() && s[p] == 'Z') {
                    ++p;
                    if (!MarkUtc(r)) return false;
                } else if (MatchExact(s, p, "GMT")) {
                    if (!MarkUtc(r)) return false;
                } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
                    if (!ParseOffset(s, p, 3, r)) return false;
                }
                ++i;
                break;
            case 'Z':
                // The UTC designator, as the design's exact parse reads an unquoted Z.
                if (!(MatchExact(s, p, "Z") || MatchExact(s, p, "GMT")) || !MarkUtc(r))
                    return false;
                ++i;
                break;
            case 'g':
                if (!MatchIgnoreCase(s, p, c.eraName) && !MatchIgnoreCase(s, p, "AD")) return false;
                i += count;
                break;
            case ':':
                if (!MatchExact(s, p, c.timeSeparator)) return false;
                ++i;
                break;
            case '/':
                if (!MatchExact(s, p, c.dateSeparator)) return false;
                ++i;
                break;
            case '\'':
            case '"': {
                std::size_t j = i + 1;
                for (; j < f.size() && f[j] != ch; ++j) {
                    if (f[j] == '\\' && ++j >= f.size()) return false;
                    if (p >= s.size() || s[p] != f[j]) return false;
                    ++p;
                }
                if (j >= f.size()) return false;
                i = j + 1;
                break;
            }
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') return false;
                single = true;
                ++i;
                break;
            case '\\':
                if (i + 1 >= f.size() || p >= s.size() || s[p] != f[i + 1]) return false;
                ++p;
                i += 2;
                break;
            default:
                if (IsWhite(ch) && innerWhite) {
                    while (p < s.size() && IsWhite(s[p])) ++p;
                    while (i < f.size() && IsWhite(f[i])) ++i;
                    break;
                }
                if (p >= s.size() || s[p] != ch) return false;
                ++p;
                ++i;
                break;
        }
    }
    return p == s.size();
}

void CheckStyles(DateTimeStyles styles) {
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
    int hour = r.hour < 0 ? 0 : r.hour;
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
        if (year < 0)
            year = noDefault ? 1 : DeviceClock::Today().Year();
        else if (r.twoDigitYear)
            year += year <= 49 ? 2000 : 1900;  // two-digit years end at 2049
        if (month < 0) month = 1;
        if (day < 0) day = 1;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    DateTime date(year, month, day);
    if (r.dayOfWeek >= 0 && static_cast<int>(date.DayOfWeek()) != r.dayOfWeek) return std::nullopt;
    return date.Ticks() + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + r.fraction;
}

std::optional<DateTime> ToDateTime(const Fields& r, DateTimeStyles styles) {
    std::optional<std::int64_t> clock = ClockTicks(r, styles);
    if (!clock) return std::nullopt;
    bool adjust = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    try {
        if (r.zoneUsed) {
            std::int64_t utc = *clock - r.zoneOffset.Ticks();
            if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return std::nullopt;
            DateTime instant(utc, DateTimeKind::Utc);
            if (adjust) return instant;
            if (HasStyle(styles, DateTimeStyles::RoundtripKind) && r.zoneUtc) return instant;
            return instant.ToLocalTime();
        }
        if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            DateTime local(*clock, DateTimeKind::Local);
            return adjust ? local.ToUniversalTime() : local;
        }
        if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            DateTime utc(*clock, DateTimeKind::Utc);
            return adjust ? utc : utc.ToLocalTime();
        }
        return DateTime(*clock, DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The pattern a one-letter format parses with; empty for a letter with no pattern.
std::string ParsePattern(std::string_view format, const Culture*& culture) {
    if (format.size() != 1) return std::string(format);
    const Culture& c = *culture;
    switch (format[0]) {
        case 'o':
        case 'O':
            culture = &Culture::Invariant();
            return std::string(kRoundtripPattern);
        case 's':
            culture = &Culture::Invariant();
            return std::string(kSortablePattern);
        case 'u':
            culture = &Culture::Invariant();
            return "yyyy'-'MM'-'dd HH':'mm':'ssZ";
        case 'r':
        case 'R':
            culture = &Culture::Invariant();
            return "ddd, dd MMM yyyy HH':'mm':'ss Z";
        case 'd':
            return c.shortDatePattern;
        case 'D':
            return c.longDatePattern;
        case 'f':
            return c.longDatePattern + " " + c.shortTimePattern;
        case 'F':
        case 'U':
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
            return {};
    }
}

std::optional<Fields> ParseFields(std::string_view text, std::string_view format,
                                  const Culture& culture, DateTimeStyles styles) {
    const Culture* c = &culture;
    std::string pattern = ParsePattern(format, c);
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
    auto ordered = [&](std::string_view year, std::string_view sep) {
        std::vector<std::pair<std::size_t, std::string_view>> parts = {
            {mPos, "M"}, {dPos, "d"}, {yPos, year}};
        std::sort(parts.begin(), parts.end());
        return std::string(parts[0].second) + std::string(sep) + std::string(parts[1].second) +
               std::string(sep) + std::string(parts[2].second);
    };
    const std::string_view separators[] = {"/", "'-'", "'.'"};
    std::vector<std::string> dates;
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
    for (const std::string& date : dates)
        for (const char* time : times) {
            patterns.push_back(date + " " + time + " K");
            patterns.push_back(date + "'T'" + time + "K");
        }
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
    if (format.empty())
        return FormatCustom(m, culture.shortDatePattern + " " + culture.longTimePattern + " zzz",
                            culture);
    return FormatMoment(m, format, culture);
}

std::string GeneralDateTimeText(const DateTime& value, const Culture& culture) {
    return FormatDateTime(value, "G", culture);
}

std::string GeneralDateTimeText(const DateTimeOffset& value, const Culture& culture) {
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
        TimeSpan offset;
        if (fields->zoneUsed)
            offset = fields->zoneOffset;
        else if (!HasStyle(styles, DateTimeStyles::AssumeUniversal))
            offset = WholeMinutes(TimeZone::UtcOffsetAt(DateTime(*clock, DateTimeKind::Local)));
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
    static const std::vector<std::string> invariantPatterns = GeneralPatterns(Culture::Invariant());
    std::vector<std::string> own;
    const std::vector<std::string>* patterns = &invariantPatterns;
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
    return ParseExactDateTime(text, "o", Culture::Invariant(), DateTimeStyles::RoundtripKind);
}

}  // namespace pev
