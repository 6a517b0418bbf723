/*
 * Matches a text against a custom date pattern and fills a Fields record with the numbers it
 * finds. ParseWithPattern walks the pattern and hands each specifier to a PatternReader, which
 * keeps the position in the text and uses the free helpers to consume digits, names and offsets.
 * The first mismatch ends the walk with false, and whatever reached Fields by then stays there, so
 * the record means something only after true. Date and clock numbers are checked for their width,
 * not against the calendar: "13" passes as a month.
 */
#include "platform/base/date_pattern_scanner.h"

#include <algorithm>
#include <limits>
#include <string>

namespace pev::dates {

// At least 1 for a position inside the format, which keeps the pattern loops moving. In "yyyy-MM"
// position 0 gives 4 and position 5 gives 2.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// The range is codes 9 to 13, so vertical tab and form feed count too.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

namespace {

// ASCII only: bytes of accented or non-Latin letters pass unchanged, so those must match a
// culture's name in exact case.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// An empty word is a mismatch, not a match of nothing, so a culture with an empty separator fails
// at ':' or '/'.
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

// Takes digits greedily up to maxLen and leaves the rest: "123" with maxLen 2 gives 12 and stops
// before the 3. On failure `p` and `result` are untouched. With minLen 0 no digit at all is a
// success with value 0.
bool ParseDigits(std::string_view s, std::size_t& p, int minLen, int maxLen, int& result) {
    int n = 0;
    int value = 0;
    while (n < maxLen && p + n < s.size() && s[p + n] >= '0' && s[p + n] <= '9') {
        const int digit = s[p + n] - '0';
        // A long field ("yyyyyyyyyy") can hold more digits than an int: such a value fits no
        // date, so the parse fails instead of wrapping.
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
        // Strictly longer, so of two equal names the lower index wins and an empty name is passed
        // over. The match runs on the copy `q`, because every name has to start from the same `p`.
        if (names[i].size() > bestLen && MatchIgnoreCase(s, q, names[i])) {
            best = i;
            bestLen = names[i].size();
        }
    }
    if (best >= 0) p += bestLen;
    return best;
}

// Relies on -1 meaning "not read yet" and on values being non-negative. A repeated field must
// agree with itself: for "dd dd" the text "05 05" passes and "05 06" fails.
bool SetOnce(int& field, int value) {
    if (field >= 0 && field != value) return false;
    field = value;
    return true;
}

// "+h", "+hh", "+hh:mm" or "+hhmm" (len 3).
bool ParseOffset(std::string_view s, std::size_t& p, int len, Fields& r) {
    // From here on a failure can leave `p` past the sign; that does no harm, since the pattern
    // walk stops at the first failure.
    if (p >= s.size() || (s[p] != '+' && s[p] != '-')) return false;
    bool negative = s[p] == '-';
    ++p;
    int hours = 0;
    int minutes = 0;
    if (len <= 2) {
        if (!ParseDigits(s, p, len == 1 ? 1 : 2, 2, hours)) return false;
    } else {
        // Hours take two digits when they can, so "+0530" and "+5:30" both read as 5:30, while
        // "+530" takes 53 as the hours and then lacks a second minute digit.
        if (!ParseDigits(s, p, 1, 2, hours)) return false;
        if (p < s.size() && s[p] == ':') ++p;
        if (!ParseDigits(s, p, 2, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    std::int64_t ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
    // Catches what the hour test lets through, such as +14:30.
    if (ticks > 14 * TimeSpan::TicksPerHour) return false;
    // A second offset is refused even when it equals the first, unlike the fields that go through
    // SetOnce.
    if (r.zoneUsed) return false;
    r.zoneUsed = true;
    r.zoneOffset = TimeSpan(negative ? -ticks : ticks);
    return true;
}

// Accepts an earlier zero offset but not another one, so "+00:00" may be followed by "GMT" and
// "+02:00" may not. zoneUtc lets the caller tell a UTC mark from a plain zero offset.
bool MarkUtc(Fields& r) {
    if (r.zoneUsed && r.zoneOffset != TimeSpan::Zero) return false;
    r.zoneUsed = true;
    r.zoneUtc = true;
    r.zoneOffset = TimeSpan::Zero;
    return true;
}

// Walks the pattern and the text side by side; each Read* takes one field of the pattern
// (of `count` letters) and the text it matches, and is false when the text does not fit.
class PatternReader {
  public:
    PatternReader(std::string_view s, const Culture& c, Fields& r) : s_(s), c_(c), r_(r) {}

    void DropTrailingWhite() {
        while (!s_.empty() && IsWhite(s_.back())) s_.remove_suffix(1);
    }
    bool AtEnd() const { return p_ == s_.size(); }

    bool ReadYear(int count) {
        int v = 0;
        // One or two letters leave a year of 0 to 99 without a century, which the flag reports;
        // three or more demand exactly that many digits.
        if (count <= 2) {
            if (!ParseDigits(s_, p_, count == 1 ? 1 : 2, 2, v)) return false;
            r_.twoDigitYear = true;
        } else if (!ParseDigits(s_, p_, count, count, v)) {
            return false;
        }
        return SetOnce(r_.year, v);
    }

    bool ReadMonth(int count) {
        int v = 0;
        if (count <= 2) {
            if (!ParseDigits(s_, p_, count == 1 ? 1 : 2, 2, v)) return false;
        } else {
            // MatchName counts from 0 and gives -1 for no match; adding 1 yields months 1 to 12
            // and turns the miss into 0.
            v = MatchName(s_, p_, (count == 3 ? c_.abbreviatedMonthNames : c_.monthNames).data(),
                          12) +
                1;
            if (v == 0) return false;
        }
        return SetOnce(r_.month, v);
    }

    // The day of the month, or with three or more letters the name of the weekday.
    bool ReadDay(int count) {
        int v = 0;
        if (count <= 2) return ParseDigits(s_, p_, count == 1 ? 1 : 2, 2, v) && SetOnce(r_.day, v);
        // FormatPicture indexes these same arrays by DayOfWeek, so the index stored here is a
        // DayOfWeek number.
        v = MatchName(s_, p_, (count == 3 ? c_.abbreviatedDayNames : c_.dayNames).data(), 7);
        return v >= 0 && SetOnce(r_.dayOfWeek, v);
    }

    // h, H, m or s.
    bool ReadClockField(char letter, int count) {
        int v = 0;
        if (!ParseDigits(s_, p_, count < 2 ? 1 : 2, 2, v)) return false;
        // h and H share one field, and a 12-hour value is stored as read; timeMark is kept beside
        // it and not applied here.
        int& field = letter == 'm' ? r_.minute : letter == 's' ? r_.second : r_.hour;
        return SetOnce(field, v);
    }

    // f takes exactly `count` digits, F up to `count`; kept in ticks.
    bool ReadFraction(char letter, int count) {
        if (count > 7) return false;
        int v = 0;
        std::size_t start = p_;
        if (!ParseDigits(s_, p_, letter == 'f' ? count : 0, count, v)) return false;
        int n = static_cast<int>(p_ - start);
        std::int64_t fraction = v;
        // Scales to seven digits, the resolution of a tick: "25" becomes 2,500,000 ticks, a
        // quarter of a second. An F that found no digit stays 0.
        for (int k = n; k < 7; ++k) fraction *= 10;
        r_.fraction = fraction;
        return true;
    }

    bool ReadTimeMark(int count) {
        std::string_view am = c_.amDesignator;
        std::string_view pm = c_.pmDesignator;
        // A single t compares only the first byte of each designator. AM is tried first, so it
        // wins where both start alike.
        if (count == 1) {
            am = am.substr(0, 1);
            pm = pm.substr(0, 1);
        }
        int v = 0;
        if (MatchIgnoreCase(s_, p_, am))
            v = 0;
        else if (MatchIgnoreCase(s_, p_, pm))
            v = 1;
        else
            return false;
        return SetOnce(r_.timeMark, v);
    }

    // More than three z letters read like zzz.
    bool ReadOffset(int count) { return ParseOffset(s_, p_, std::min(count, 3), r_); }

    // K: "Z", "GMT", an offset, or nothing.
    bool ReadOptionalZone() {
        if (p_ < s_.size() && s_[p_] == 'Z') {
            ++p_;
            return MarkUtc(r_);
        }
        if (MatchExact(s_, p_, "GMT")) return MarkUtc(r_);
        if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) return ParseOffset(s_, p_, 3, r_);
        // Success without a zone leaves zoneUsed false, which is how the caller sees that none was
        // given.
        return true;
    }

    // The UTC designator, as the design's exact parse reads an unquoted Z.
    bool ReadUtcDesignator() {
        return (MatchExact(s_, p_, "Z") || MatchExact(s_, p_, "GMT")) && MarkUtc(r_);
    }

    // The era is checked and then dropped; it does not change the year.
    bool ReadEra() { return MatchIgnoreCase(s_, p_, c_.eraName) || MatchIgnoreCase(s_, p_, "AD"); }

    bool ReadWord(std::string_view word) { return MatchExact(s_, p_, word); }

    // A quoted literal that starts at f[i]; moves `i` past its closing quote.
    bool ReadQuoted(std::string_view f, std::size_t& i) {
        const char quote = f[i];
        std::size_t j = i + 1;
        for (; j < f.size() && f[j] != quote; ++j) {
            // A backslash makes the next character literal, even the quote itself; one at the very
            // end of the pattern is malformed.
            if (f[j] == '\\' && ++j >= f.size()) return false;
            if (!ReadChar(f[j])) return false;
        }
        if (j >= f.size()) return false;
        i = j + 1;
        return true;
    }

    bool ReadChar(char ch) {
        if (p_ >= s_.size() || s_[p_] != ch) return false;
        ++p_;
        return true;
    }

    void SkipWhite() {
        while (p_ < s_.size() && IsWhite(s_[p_])) ++p_;
    }

  private:
    std::string_view s_;
    const Culture& c_;
    Fields& r_;
    std::size_t p_ = 0;
};

}  // namespace

bool ParseWithPattern(std::string_view s, std::string_view f, const Culture& c,
                      DateTimeStyles styles, Fields& r) {
    PatternReader in(s, c, r);
    if (HasStyle(styles, DateTimeStyles::AllowLeadingWhite)) in.SkipWhite();
    if (HasStyle(styles, DateTimeStyles::AllowTrailingWhite)) in.DropTrailingWhite();
    const bool innerWhite = HasStyle(styles, DateTimeStyles::AllowInnerWhite);

    bool single = false;  // after '%': the next specifier stands alone
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const int count = single ? 1 : RepeatCount(f, i);
        single = false;
        bool ok = true;
        // Letter fields consume their whole run. The cases that set 1 handle one character per
        // round, so "KK" reads two zones in turn.
        std::size_t step = static_cast<std::size_t>(count);
        switch (ch) {
            case 'y':
                ok = in.ReadYear(count);
                break;
            case 'M':
                ok = in.ReadMonth(count);
                break;
            case 'd':
                ok = in.ReadDay(count);
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's':
                ok = in.ReadClockField(ch, count);
                break;
            case 'f':
            case 'F':
                ok = in.ReadFraction(ch, count);
                break;
            case 't':
                ok = in.ReadTimeMark(count);
                break;
            case 'z':
                ok = in.ReadOffset(count);
                break;
            case 'K':
                ok = in.ReadOptionalZone();
                step = 1;
                break;
            case 'Z':
                ok = in.ReadUtcDesignator();
                step = 1;
                break;
            case 'g':
                ok = in.ReadEra();
                break;
            case ':':
                ok = in.ReadWord(c.timeSeparator);
                step = 1;
                break;
            case '/':
                ok = in.ReadWord(c.dateSeparator);
                step = 1;
                break;
            case '\'':
            case '"':
                if (!in.ReadQuoted(f, i)) return false;
                // ReadQuoted has already moved `i` past the closing quote.
                step = 0;
                break;
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') return false;
                // Makes the next round use a count of 1, so "%dd" is two one-letter day fields,
                // not one "dd".
                single = true;
                step = 1;
                break;
            case '\\':
                ok = i + 1 < f.size() && in.ReadChar(f[i + 1]);
                step = 2;
                break;
            default:
                // A run of white space in the pattern then matches a run of any length in the
                // text, even none: "dd MMM" accepts both "01   May" and "01May". White space in
                // the text where the pattern has none still fails.
                if (IsWhite(ch) && innerWhite) {
                    in.SkipWhite();
                    while (i < f.size() && IsWhite(f[i])) ++i;
                    step = 0;
                    break;
                }
                ok = in.ReadChar(ch);
                step = 1;
                break;
        }
        if (!ok) return false;
        i += step;
    }
    // Leftover text is a mismatch: "2024-05-01x" fails here for "yyyy-MM-dd".
    return in.AtEnd();
}

}  // namespace pev::dates
