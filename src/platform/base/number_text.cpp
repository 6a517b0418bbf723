#include "platform/base/number_text.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace pev {

// ---------------------------------------------------------------- cultures

const Culture& Culture::Invariant() {
    static const Culture invariant{};
    return invariant;
}

namespace {
std::atomic<const Culture*> g_currentCulture{nullptr};
}

const Culture& Culture::Current() {
    const Culture* current = g_currentCulture.load(std::memory_order_acquire);
    return current ? *current : Invariant();
}

CurrentCultureScope::CurrentCultureScope(Culture culture)
    : culture_(std::move(culture)), previous_(g_currentCulture.load(std::memory_order_acquire)) {
    g_currentCulture.store(&culture_, std::memory_order_release);
}

CurrentCultureScope::~CurrentCultureScope() {
    g_currentCulture.store(previous_, std::memory_order_release);
}

namespace {

// ---------------------------------------------------------------- digit buffers

// A number as its significant decimal digits: value = 0.d1d2d3... * 10^scale. Zero has no
// digits. Trailing zeros are always stripped.
struct Digits {
    bool negative = false;
    std::string d;
    int scale = 0;
};

void StripTrailingZeros(Digits& n) {
    while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
    if (n.d.empty()) n.scale = 0;
}

Digits FromUnsigned(std::uint64_t value, bool negative) {
    Digits n;
    n.negative = negative;
    if (value == 0) return n;
    n.d = std::to_string(value);
    n.scale = static_cast<int>(n.d.size());
    StripTrailingZeros(n);
    return n;
}

// Reads the text of std::to_chars in scientific form ("-1.2345e+02").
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
    n.scale = exponent + 1 - static_cast<int>(lead);
    StripTrailingZeros(n);
    return n;
}

// Shortest digits that read back to the same value.
template <class F>
Digits FromFloatShortest(F value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Digits n = FromScientificText(std::string_view(buf, res.ptr - buf));
    n.negative = std::signbit(value);
    return n;
}

// Every digit of the binary value (a double has at most 767 significant digits).
Digits FromDoubleExact(double value) {
    char buf[800];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 770);
    Digits n = FromScientificText(std::string_view(buf, res.ptr - buf));
    n.negative = std::signbit(value);
    return n;
}

// The value correctly rounded to `significant` digits.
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
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.Mantissa())
                                       : static_cast<std::uint64_t>(value.Mantissa());
    Digits n = FromUnsigned(magnitude, negative);
    if (!n.d.empty()) n.scale -= value.Scale();
    return n;
}

// Keeps the first `pos` digits, rounding half away from zero on the exact digits. A value
// that rounds to zero loses its sign, so "-0.00" is never shown.
void RoundDigits(Digits& n, int pos) {
    if (pos < static_cast<int>(n.d.size())) {
        if (pos < 0) {
            n.d.clear();
        } else {
            bool up = n.d[pos] >= '5';
            n.d.resize(pos);
            if (up) {
                int i = pos - 1;
                while (i >= 0 && n.d[i] == '9') --i;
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

// Integer digits of the value with optional grouping, then `decimals` fraction digits.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool grouped,
                 const Culture& culture) {
    int intDigits = n.scale > 0 ? n.scale : 0;
    if (intDigits == 0) {
        out.push_back('0');
    } else {
        int groupSize = culture.groupSize > 0 ? culture.groupSize : 0;
        for (int i = 0; i < intDigits; ++i) {
            out.push_back(DigitAt(n, i));
            int remaining = intDigits - 1 - i;
            if (grouped && groupSize > 0 && remaining > 0 && remaining % groupSize == 0)
                out += culture.groupSeparator;
        }
    }
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int j = 0; j < decimals; ++j) out.push_back(DigitAt(n, n.scale + j));
    }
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

// d.ddd...E+xxx with `decimals` digits after the point.
void AppendScientific(std::string& out, const Digits& n, int decimals, char expChar,
                      int minExpDigits, const Culture& culture) {
    out.push_back(DigitAt(n, 0));
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int j = 1; j <= decimals; ++j) out.push_back(DigitAt(n, j));
    }
    int exponent = n.d.empty() ? 0 : n.scale - 1;
    AppendExponent(out, exponent, expChar, minExpDigits, true, culture);
}

// The design's "G": fixed notation unless the decimal exponent is beyond maxDigits or the
// value is below 0.0001.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar,
                   const Culture& culture) {
    int digPos = n.scale;
    bool scientific = false;
    if (!n.d.empty() && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    int i = 0;
    int len = static_cast<int>(n.d.size());
    if (digPos > 0) {
        for (; i < digPos; ++i) out.push_back(DigitAt(n, i));
    } else {
        out.push_back('0');
    }
    if (i < len || digPos < 0) {
        out += culture.decimalSeparator;
        for (int z = digPos; z < 0; ++z) out.push_back('0');
        for (; i < len; ++i) out.push_back(n.d[i]);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true, culture);
}

// ---------------------------------------------------------------- standard formats

constexpr int kMaxPrecision = 99;

struct StandardFormat {
    char letter = 0;
    int precision = -1;  // -1 when absent
};

// A letter followed by at most nine digits is a standard format; anything else is custom.
std::optional<StandardFormat> ParseStandardFormat(std::string_view format) {
    if (format.empty()) return StandardFormat{'G', -1};
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    std::string_view rest = format.substr(1);
    if (rest.size() > 9) return std::nullopt;
    for (char d : rest)
        if (d < '0' || d > '9') return std::nullopt;
    StandardFormat f{c, -1};
    if (!rest.empty()) f.precision = std::stoi(std::string(rest));
    // A format may come from data; a precision in the millions would only exhaust memory.
    if (f.precision > kMaxPrecision)
        throw FormatError("Precision above " + std::to_string(kMaxPrecision) +
                          " is not supported: \"" + std::string(format) + "\"");
    return f;
}

[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
    throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

std::string SignPrefix(const Digits& n, const Culture& culture) {
    return n.negative ? culture.negativeSign : std::string();
}

// F, N, E, P and G with a precision, shared by every number kind. `n` holds exact digits.
std::optional<std::string> FormatCommon(Digits n, const StandardFormat& f, const Culture& culture) {
    std::string out;
    char upper = static_cast<char>(f.letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = f.precision >= 0 ? f.precision : culture.numberDecimalDigits;
            RoundDigits(n, n.scale + decimals);
            out = SignPrefix(n, culture);
            AppendFixed(out, n, decimals, upper == 'N', culture);
            return out;
        }
        case 'P': {
            int decimals = f.precision >= 0 ? f.precision : culture.numberDecimalDigits;
            if (!n.d.empty()) n.scale += 2;
            RoundDigits(n, n.scale + decimals);
            out = SignPrefix(n, culture);
            AppendFixed(out, n, decimals, true, culture);
            out += " " + culture.percentSymbol;
            return out;
        }
        case 'E': {
            int decimals = f.precision >= 0 ? f.precision : 6;
            RoundDigits(n, decimals + 1);
            out = SignPrefix(n, culture);
            AppendScientific(out, n, decimals, f.letter == 'e' ? 'e' : 'E', 3, culture);
            return out;
        }
        case 'G': {
            if (f.precision <= 0) return std::nullopt;  // each kind has its own default
            RoundDigits(n, f.precision);
            out = SignPrefix(n, culture);
            AppendGeneral(out, n, f.precision, f.letter == 'g' ? 'e' : 'E', culture);
            return out;
        }
        default:
            return std::nullopt;
    }
}

// ---------------------------------------------------------------- custom formats

bool StartsWithAt(std::string_view s, std::size_t i, std::string_view what) {
    return s.substr(i, what.size()) == what;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Splits at unquoted, unescaped ';' into at most three sections.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
            if (sections.size() == 2) break;
        }
    }
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

struct SectionScan {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = std::numeric_limits<int>::max();
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    int scaleAdjust = 0;
};

SectionScan ScanSection(std::string_view s) {
    SectionScan r;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '#':
                ++r.digitCount;
                break;
            case '0':
                if (r.firstDigit == std::numeric_limits<int>::max()) r.firstDigit = r.digitCount;
                ++r.digitCount;
                r.lastDigit = r.digitCount;
                break;
            case '.':
                if (r.decimalPos < 0) r.decimalPos = r.digitCount;
                break;
            case ',':
                if (r.digitCount > 0 && r.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == r.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        r.thousandSeps = true;
                    }
                    thousandPos = r.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                r.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                std::size_t close = s.find(c, i + 1);
                i = close == std::string_view::npos ? s.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
                if ((i + 1 < s.size() && s[i + 1] == '0') ||
                    (i + 2 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && s[i + 2] == '0')) {
                    r.scientific = true;
                    if (s[i + 1] != '0') ++i;
                    while (i + 1 < s.size() && s[i + 1] == '0') ++i;
                }
                break;
            default:
                if (StartsWithAt(s, i, kPerMille)) {
                    r.scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (r.decimalPos < 0) r.decimalPos = r.digitCount;
    if (thousandPos >= 0) {
        if (thousandPos == r.decimalPos)
            r.scaleAdjust -= thousandCount * 3;
        else
            r.thousandSeps = true;
    }
    return r;
}

// The design's picture formatting: digit placeholders '0' and '#', '.', ',' (grouping or
// scaling by 1000), '%', per mille, exponents, quoted and escaped literals, sections.
std::string FormatCustom(const Digits& value, std::string_view format, const Culture& culture) {
    std::vector<std::string_view> sections = SplitSections(format);
    auto pick = [&](int which) -> int {
        if (which >= static_cast<int>(sections.size()) || sections[which].empty()) return 0;
        return which;
    };
    int section = pick(value.d.empty() ? 2 : value.negative ? 1 : 0);
    Digits n;
    SectionScan scan;
    for (;;) {
        n = value;
        scan = ScanSection(sections[section]);
        if (!n.d.empty()) {
            n.scale += scan.scaleAdjust;
            int pos =
                scan.scientific ? scan.digitCount : n.scale + scan.digitCount - scan.decimalPos;
            RoundDigits(n, pos);
            if (n.d.empty()) {
                int zero = pick(2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }
    std::string_view s = sections[section];
    int firstDigit = scan.firstDigit < scan.decimalPos ? scan.decimalPos - scan.firstDigit : 0;
    int lastDigit = scan.lastDigit > scan.decimalPos ? scan.decimalPos - scan.lastDigit : 0;
    int digPos;
    int adjust;
    if (scan.scientific) {
        digPos = scan.decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > scan.decimalPos ? n.scale : scan.decimalPos;
        adjust = n.scale - scan.decimalPos;
    }

    // Where group separators go, counted in digits left of the point, largest last.
    std::vector<int> sepPositions;
    if (scan.thousandSeps && culture.groupSize > 0 && !culture.groupSeparator.empty()) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int p = culture.groupSize; p < numDigits; p += culture.groupSize)
            sepPositions.push_back(p);
    }
    int sepIndex = static_cast<int>(sepPositions.size()) - 1;

    std::string out;
    std::size_t cur = 0;
    auto nextDigit = [&]() -> char { return cur < n.d.size() ? n.d[cur] : '\0'; };
    auto maybeSeparator = [&]() {
        if (scan.thousandSeps && digPos > 1 && sepIndex >= 0 &&
            digPos == sepPositions[sepIndex] + 1) {
            out += culture.groupSeparator;
            --sepIndex;
        }
    };
    bool decimalWritten = false;
    bool scientific = scan.scientific;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            while (adjust > 0) {
                char d = nextDigit();
                if (d) ++cur;
                out.push_back(d ? d : '0');
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = nextDigit();
                    if (d)
                        ++cur;
                    else
                        d = digPos > lastDigit ? '0' : '\0';
                }
                if (d) {
                    out.push_back(d);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (scan.decimalPos < scan.digitCount && nextDigit())) {
                    out += culture.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += culture.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"': {
                std::size_t close = s.find(c, i + 1);
                if (close == std::string_view::npos) close = s.size();
                out.append(s.substr(i + 1, close - i - 1));
                i = close;
                break;
            }
            case '\\':
                if (i + 1 < s.size()) out.push_back(s[++i]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out.push_back(c);
                    if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-'))
                        out.push_back(s[++i]);
                    while (i + 1 < s.size() && s[i + 1] == '0') out.push_back(s[++i]);
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                if (i + 1 < s.size() && s[i + 1] == '0') {
                    // "E0" reads as "E-0".
                } else if (i + 2 < s.size() && s[i + 1] == '+' && s[i + 2] == '0') {
                    positiveSign = true;
                    ++i;
                } else if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] == '0') {
                    ++i;
                } else {
                    out.push_back(c);
                    break;
                }
                while (i + 1 < s.size() && s[i + 1] == '0') {
                    ++zeros;
                    ++i;
                }
                if (zeros > 10) zeros = 10;
                int exponent = n.d.empty() ? 0 : n.scale - scan.decimalPos;
                AppendExponent(out, exponent, c, zeros, positiveSign, culture);
                scientific = false;
                break;
            }
            default:
                if (StartsWithAt(s, i, kPerMille)) {
                    out += culture.perMilleSymbol;
                    i += kPerMille.size() - 1;
                } else {
                    out.push_back(c);
                }
                break;
        }
    }
    if (n.negative && section == 0 && !n.d.empty()) out.insert(0, culture.negativeSign);
    return out;
}

// ---------------------------------------------------------------- floating point

// Maximum round-trip digits: fixed notation is kept up to this decimal exponent.
constexpr int kDoublePrecision = 17;
constexpr int kSinglePrecision = 9;
// Custom pictures see doubles at 15 and floats at 7 significant digits, as in the design.
constexpr int kDoubleCustomPrecision = 15;
constexpr int kSingleCustomPrecision = 7;

template <class F>
std::string FormatFloating(F value, std::string_view format, const Culture& culture) {
    constexpr bool isSingle = std::is_same_v<F, float>;
    if (std::isnan(value)) return culture.nanSymbol;
    if (std::isinf(value))
        return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    std::optional<StandardFormat> f = ParseStandardFormat(format);
    if (!f) {
        int digits = isSingle ? kSingleCustomPrecision : kDoubleCustomPrecision;
        Digits n = FromDoubleSignificant(static_cast<double>(value), digits);
        return FormatCustom(n, format, culture);
    }
    char upper = static_cast<char>(f->letter & ~0x20);
    if ((upper == 'G' && f->precision <= 0) || upper == 'R') {
        Digits n = FromFloatShortest(value);
        std::string out = SignPrefix(n, culture);
        int maxDigits =
            std::max(static_cast<int>(n.d.size()), isSingle ? kSinglePrecision : kDoublePrecision);
        AppendGeneral(out, n, maxDigits, f->letter == 'g' || f->letter == 'r' ? 'e' : 'E', culture);
        return out;
    }
    if (upper == 'D' || upper == 'X') ThrowBadSpecifier(format);
    if (auto text = FormatCommon(FromDoubleExact(static_cast<double>(value)), *f, culture))
        return *text;
    ThrowBadSpecifier(format);
}

// ---------------------------------------------------------------- integers

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t twosComplement,
                          std::string_view format, const Culture& culture) {
    std::optional<StandardFormat> f = ParseStandardFormat(format);
    if (!f) return FormatCustom(FromUnsigned(magnitude, negative), format, culture);
    char upper = static_cast<char>(f->letter & ~0x20);
    switch (upper) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            if (static_cast<int>(digits.size()) < f->precision)
                digits.insert(0, f->precision - digits.size(), '0');
            return (negative ? culture.negativeSign : std::string()) + digits;
        }
        case 'X': {
            const char* alphabet = f->letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            std::string digits;
            std::uint64_t v = twosComplement;
            do {
                digits.insert(digits.begin(), alphabet[v & 0xF]);
                v >>= 4;
            } while (v != 0);
            if (static_cast<int>(digits.size()) < f->precision)
                digits.insert(0, f->precision - digits.size(), '0');
            return digits;
        }
        case 'G':
        case 'R':
            if (f->precision <= 0 || upper == 'R')
                return (negative ? culture.negativeSign : std::string()) +
                       std::to_string(magnitude);
            break;
        default:
            break;
    }
    if (auto text = FormatCommon(FromUnsigned(magnitude, negative), *f, culture)) return *text;
    ThrowBadSpecifier(format);
}

// ---------------------------------------------------------------- parsing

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
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text, const Culture& culture) {
    std::string_view s = TrimWhite(text);
    bool negative = false;
    if (ConsumePrefix(s, culture.negativeSign))
        negative = true;
    else
        ConsumePrefix(s, culture.positiveSign);
    if (s.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude == limit) return std::nullopt;
    if (negative) return static_cast<T>(0 - magnitude);
    return static_cast<T>(magnitude);
}

// A decimal number with the sign, digits and exponent gathered from the text.
struct ScannedNumber {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

std::optional<ScannedNumber> ScanNumber(std::string_view text, const Culture& culture,
                                        bool allowExponent, bool allowTrailingSign) {
    std::string_view s = TrimWhite(text);
    ScannedNumber r;
    bool signSeen = false;
    if (ConsumePrefix(s, culture.negativeSign)) {
        r.negative = true;
        signSeen = true;
    } else if (ConsumePrefix(s, culture.positiveSign)) {
        signSeen = true;
    }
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
    if (r.intDigits.empty() && r.fracDigits.empty()) return std::nullopt;
    if (allowExponent && !s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        std::string_view e = s.substr(1);
        bool expNegative = false;
        if (ConsumePrefix(e, culture.negativeSign))
            expNegative = true;
        else
            ConsumePrefix(e, culture.positiveSign);
        if (!e.empty() && e.front() >= '0' && e.front() <= '9') {
            long long exponent = 0;
            while (!e.empty() && e.front() >= '0' && e.front() <= '9') {
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (e.front() - '0');
                e.remove_prefix(1);
            }
            r.exponent = expNegative ? -exponent : exponent;
            s = e;
        }
    }
    if (allowTrailingSign && !signSeen) {
        if (ConsumePrefix(s, culture.negativeSign))
            r.negative = true;
        else
            ConsumePrefix(s, culture.positiveSign);
    }
    if (!s.empty()) return std::nullopt;
    return r;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, const Culture& culture) {
    std::string_view t = TrimWhite(text);
    if (EqualsIgnoreCase(t, culture.nanSymbol)) return std::numeric_limits<F>::quiet_NaN();
    if (EqualsIgnoreCase(t, culture.positiveInfinitySymbol) ||
        EqualsIgnoreCase(t, culture.positiveSign + culture.positiveInfinitySymbol))
        return std::numeric_limits<F>::infinity();
    if (EqualsIgnoreCase(t, culture.negativeInfinitySymbol))
        return -std::numeric_limits<F>::infinity();
    std::optional<ScannedNumber> n = ScanNumber(t, culture, true, false);
    if (!n) return std::nullopt;
    std::string canonical = n->negative ? "-" : "";
    canonical += n->intDigits.empty() ? "0" : n->intDigits;
    if (!n->fracDigits.empty()) canonical += "." + n->fracDigits;
    canonical += "e" + std::to_string(n->exponent);
    F value{};
    auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                               std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first digit.
        std::string all = n->intDigits + n->fracDigits;
        std::size_t lead = all.find_first_not_of('0');
        if (lead == std::string::npos) return n->negative ? -F(0) : F(0);
        long long magnitude = n->exponent + static_cast<long long>(n->intDigits.size()) -
                              static_cast<long long>(lead);
        F result = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
        return n->negative ? -result : result;
    }
    if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size())
        return std::nullopt;
    return value;
}

std::uint64_t Pow10(int exponent) {
    std::uint64_t r = 1;
    for (int i = 0; i < exponent; ++i) r *= 10;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- Decimal

Decimal::Decimal(std::int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal scale must be in [0, 18]");
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    Digits n = FromDoubleSignificant(value, 15);
    if (n.d.empty()) return Decimal();
    int scale = static_cast<int>(n.d.size()) - n.scale;  // decimals needed
    if (scale > MaxScale) {
        RoundDigits(n, n.scale + MaxScale);
        if (n.d.empty()) return Decimal();
        scale = static_cast<int>(n.d.size()) - n.scale;
    }
    std::string digits = n.d;
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    if (digits.size() > 18) return std::nullopt;
    std::int64_t mantissa = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), mantissa);
    return Decimal(n.negative ? -mantissa : mantissa, scale);
}

bool Decimal::IsWhole() const {
    return mantissa_ % static_cast<std::int64_t>(Pow10(scale_)) == 0;
}

double Decimal::ToDouble() const {
    std::string text = ToString(Culture::Invariant());
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Decimal::ToString(const Culture& culture) const {
    bool negative = mantissa_ < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(mantissa_)
                                       : static_cast<std::uint64_t>(mantissa_);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) <= scale_)
        digits.insert(0, scale_ + 1 - digits.size(), '0');
    std::string out = negative ? culture.negativeSign : std::string();
    out.append(digits, 0, digits.size() - scale_);
    if (scale_ > 0) {
        out += culture.decimalSeparator;
        out.append(digits, digits.size() - scale_, std::string::npos);
    }
    return out;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.scale_, b.scale_);
    __int128 x = static_cast<__int128>(a.mantissa_) * Pow10(scale - a.scale_);
    __int128 y = static_cast<__int128>(b.mantissa_) * Pow10(scale - b.scale_);
    return x < y ? -1 : x > y ? 1 : 0;
}

// ---------------------------------------------------------------- public functions

std::optional<std::int32_t> ParseInt32(std::string_view text, const Culture& culture) {
    return ParseInteger<std::int32_t>(text, culture);
}

std::optional<std::int64_t> ParseInt64(std::string_view text, const Culture& culture) {
    return ParseInteger<std::int64_t>(text, culture);
}

std::optional<float> ParseFloat(std::string_view text, const Culture& culture) {
    return ParseFloating<float>(text, culture);
}

std::optional<double> ParseDouble(std::string_view text, const Culture& culture) {
    return ParseFloating<double>(text, culture);
}

std::optional<Decimal> ParseDecimal(std::string_view text, const Culture& culture) {
    std::optional<ScannedNumber> n = ScanNumber(text, culture, false, true);
    if (!n) return std::nullopt;
    std::string digits = n->intDigits + n->fracDigits;
    std::size_t lead = digits.find_first_not_of('0');
    // Leading zeros carry no value; the scale keeps every written decimal.
    std::size_t significant = lead == std::string::npos ? 0 : digits.size() - lead;
    if (significant > 18 || n->fracDigits.size() > static_cast<std::size_t>(Decimal::MaxScale))
        return std::nullopt;
    std::int64_t mantissa = 0;
    if (significant > 0)
        std::from_chars(digits.data() + lead, digits.data() + digits.size(), mantissa);
    return Decimal(n->negative ? -mantissa : mantissa, static_cast<int>(n->fracDigits.size()));
}

std::string FloatToText(float value, const Culture& culture) {
    return FormatFloating(value, "", culture);
}

std::string DoubleToText(double value, const Culture& culture) {
    return FormatFloating(value, "", culture);
}

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}

std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}

std::string FormatNumber(const Decimal& value, std::string_view format, const Culture& culture) {
    std::optional<StandardFormat> f = ParseStandardFormat(format);
    if (!f) return FormatCustom(FromDecimal(value), format, culture);
    char upper = static_cast<char>(f->letter & ~0x20);
    if (upper == 'G' && f->precision <= 0) return value.ToString(culture);
    if (upper == 'D' || upper == 'X' || upper == 'R') ThrowBadSpecifier(format);
    if (auto text = FormatCommon(FromDecimal(value), *f, culture)) return *text;
    ThrowBadSpecifier(format);
}

namespace detail {

std::string FormatSigned(std::int64_t value, int bits, std::string_view format,
                         const Culture& culture) {
    bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    return FormatInteger(magnitude, negative, static_cast<std::uint64_t>(value) & mask, format,
                         culture);
}

std::string FormatUnsigned(std::uint64_t value, int bits, std::string_view format,
                           const Culture& culture) {
    return FormatInteger(value, false, value, format, culture);
}

}  // namespace detail

}  // namespace pev
