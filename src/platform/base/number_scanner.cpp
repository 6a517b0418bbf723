/*
 * Splits the text of a number into sign, integer digits, fraction digits and exponent, without
 * computing a value. ScanNumber trims the text and passes one shrinking view through the sign,
 * mantissa and exponent steps, each removing what it recognises. A step may stop at an unknown
 * character without reporting it, because anything still left at the end makes the whole scan
 * fail. The views point into the caller's text, while the gathered digits are copies.
 */
#include "platform/base/number_scanner.h"

namespace pev::numeric {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool ConsumePrefix(std::string_view& s, std::string_view prefix) {
    // An empty prefix must count as no match: ScanMantissa loops as long as a separator is
    // consumed, and an empty one would match without shortening the view.
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

namespace {

// A sign of the culture at the front; true when it is the negative one.
bool ScanSign(std::string_view& s, const Culture& culture, bool& seen) {
    if (ConsumePrefix(s, culture.negativeSign)) {
        seen = true;
        return true;
    }
    if (ConsumePrefix(s, culture.positiveSign)) seen = true;
    return false;
}

// Digits, one decimal point and group separators between the integer digits.
void ScanMantissa(std::string_view& s, const Culture& culture, ScannedNumber& r) {
    // Group widths are not checked: "1,23.5" gives integer digits "123" and fraction "5". A
    // separator before the first digit or after the point ends the loop.
    bool pointSeen = false;
    while (!s.empty()) {
        char c = s.front();
        if (c >= '0' && c <= '9') {
            (pointSeen ? r.fracDigits : r.intDigits).push_back(c);
            s.remove_prefix(1);
        } else if (!pointSeen && ConsumePrefix(s, culture.decimalSeparator)) {
            pointSeen = true;
        } else if (!pointSeen && !r.intDigits.empty() && ConsumePrefix(s, culture.groupSeparator)) {
        } else {
            break;
        }
    }
}

// "e", a sign and digits; without a digit after it the 'e' is left unread. A huge exponent
// stops growing, which is as good as infinite for every caller.
void ScanExponent(std::string_view& s, const Culture& culture, ScannedNumber& r) {
    if (s.empty() || (s.front() != 'e' && s.front() != 'E')) return;
    // Works on a copy that is written back only after a digit was found, so "5e+" keeps its "e+"
    // and ScanNumber refuses it.
    std::string_view e = s.substr(1);
    bool signSeen = false;
    const bool negative = ScanSign(e, culture, signSeen);
    if (e.empty() || e.front() < '0' || e.front() > '9') return;
    long long exponent = 0;
    while (!e.empty() && e.front() >= '0' && e.front() <= '9') {
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (e.front() - '0');
        e.remove_prefix(1);
    }
    r.exponent = negative ? -exponent : exponent;
    s = e;
}

}  // namespace

std::optional<ScannedNumber> ScanNumber(std::string_view text, const Culture& culture,
                                        bool allowExponent, bool allowTrailingSign) {
    std::string_view s = TrimWhite(text);
    ScannedNumber r;
    bool signSeen = false;
    r.negative = ScanSign(s, culture, signSeen);
    ScanMantissa(s, culture, r);
    // "5." and ".5" pass, a lone "." does not.
    if (r.intDigits.empty() && r.fracDigits.empty()) return std::nullopt;
    if (allowExponent) ScanExponent(s, culture, r);
    if (allowTrailingSign && !signSeen) {
        bool trailingSeen = false;
        r.negative = ScanSign(s, culture, trailingSeen);
    }
    if (!s.empty()) return std::nullopt;
    return r;
}

}  // namespace pev::numeric
