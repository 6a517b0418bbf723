/*
 * Turns integers, decimals and floating-point values into one form, a digit string with a
 * power-of-ten scale, and rounds it. Floating-point values go through std::to_chars in scientific
 * form and are read back by FromScientificText, while integers and decimals go through
 * FromUnsigned. Each of these paths ends without trailing zeros, and zero ends as an empty string
 * with scale 0.
 */
#include "platform/base/number_digits.h"

#include <charconv>
#include <cmath>

namespace pev::numeric {

void StripTrailingZeros(Digits& n) {
    while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
    if (n.d.empty()) n.scale = 0;
}

Digits FromUnsigned(std::uint64_t value, bool negative) {
    Digits n;
    n.negative = negative;
    if (value == 0) return n;
    n.d = std::to_string(value);
    // Taken before the zeros are stripped: 1200 has scale 4 and then digits "12", that is 0.12 *
    // 10^4.
    n.scale = static_cast<int>(n.d.size());
    StripTrailingZeros(n);
    return n;
}

Digits FromScientificText(std::string_view text) {
    Digits n;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        n.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') n.d.push_back(text[i]);
    int exponent = 0;
    if (i < text.size()) {
        std::string_view exp = text.substr(i + 1);
        // std::from_chars does not accept a leading plus.
        if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    std::size_t lead = n.d.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.d.clear();
        n.scale = 0;
        return n;
    }
    n.d.erase(0, lead);
    // The form has its point before the first digit, hence the + 1: "1.2345e+02" gives "12345"
    // with scale 3. Each leading zero removed lowers the scale by one.
    n.scale = exponent + 1 - static_cast<int>(lead);
    StripTrailingZeros(n);
    return n;
}

namespace {

// The value must be finite, because the letters of "inf" or "nan" would be taken as digits.
template <class F>
Digits Shortest(F value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Digits n = FromScientificText(std::string_view(buf, res.ptr - buf));
    n.negative = std::signbit(value);
    return n;
}

}  // namespace

Digits FromFloatShortest(float value) {
    return Shortest(value);
}

Digits FromFloatShortest(double value) {
    return Shortest(value);
}

Digits FromDoubleExact(double value) {
    char buf[800];
    // 770 places after the point cover the longest double, and with sign, point and exponent the
    // text still fits the 800 bytes.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 770);
    Digits n = FromScientificText(std::string_view(buf, res.ptr - buf));
    n.negative = std::signbit(value);
    return n;
}

// The precision counts places after the point, so `significant` must be at least 1; up to 57
// digits fit the buffer with sign and exponent.
Digits FromDoubleSignificant(double value, int significant) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    Digits n = FromScientificText(std::string_view(buf, res.ptr - buf));
    n.negative = std::signbit(value);
    return n;
}

Digits FromDecimal(const Decimal& value) {
    bool negative = value.Mantissa() < 0;
    // Negated as unsigned, so the most negative 64-bit mantissa does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.Mantissa())
                                       : static_cast<std::uint64_t>(value.Mantissa());
    Digits n = FromUnsigned(magnitude, negative);
    if (!n.d.empty()) n.scale -= value.Scale();
    return n;
}

void RoundDigits(Digits& n, int pos) {
    if (pos < static_cast<int>(n.d.size())) {
        // The value is below a tenth of the last kept place, so it cannot round up.
        if (pos < 0) {
            n.d.clear();
        } else {
            bool up = n.d[pos] >= '5';
            n.d.resize(pos);
            if (up) {
                // The carry passes over nines, which become zeros and are cut off: 19.96 ("1996",
                // scale 2) at pos 3 gives "2", still scale 2, so 20.
                int i = pos - 1;
                while (i >= 0 && n.d[i] == '9') --i;
                // All kept digits were nines, or none were kept: 0.5 at pos 0 becomes "1" with
                // scale 1.
                if (i < 0) {
                    n.d = "1";
                    n.scale += 1;
                } else {
                    n.d[i] = static_cast<char>(n.d[i] + 1);
                    n.d.resize(i + 1);
                }
            }
        }
        StripTrailingZeros(n);
    }
    if (n.d.empty()) {
        n.negative = false;
        n.scale = 0;
    }
}

char DigitAt(const Digits& n, int i) {
    return i >= 0 && i < static_cast<int>(n.d.size()) ? n.d[i] : '0';
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign,
                    const Culture& culture) {
    out.push_back(expChar);
    if (exponent < 0) {
        out += culture.negativeSign;
        exponent = -exponent;
    } else if (positiveSign) {
        out += culture.positiveSign;
    }
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

}  // namespace pev::numeric
