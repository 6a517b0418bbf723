/*
 * Converts numbers to and from text under a culture's conventions, and holds the current culture
 * and the Decimal type. Formatting first decides whether the format is a standard one or a
 * picture; pictures go to FormatPicture, while standard formats turn the value into decimal
 * digits, round them and lay them out with the Append helpers. Integers are parsed digit by digit,
 * whereas floats and decimals go through ScanNumber and then std::from_chars. Bad input text gives
 * an empty optional, and a bad format throws FormatError. The only changeable shared state is the
 * pointer to the current culture, which CurrentCultureScope swaps and restores.
 */
#include "platform/base/number_text.h"

#include "platform/base/number_digits.h"
#include "platform/base/number_picture.h"
#include "platform/base/number_scanner.h"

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
    // Built on first use, which the language makes thread-safe, and kept until the program ends,
    // so callers may hold the reference.
    static const Culture invariant{};
    return invariant;
}

namespace {
// Not owned. Null stands for the invariant culture, so no start-up step is needed before the first
// read.
std::atomic<const Culture*> g_currentCulture{nullptr};
}

// The reference may lead into a live CurrentCultureScope and must not be kept beyond the end of
// that scope.
const Culture& Culture::Current() {
    const Culture* current = g_currentCulture.load(std::memory_order_acquire);
    return current ? *current : Invariant();
}

CurrentCultureScope::CurrentCultureScope(Culture culture)
    : culture_(std::move(culture)), previous_(g_currentCulture.load(std::memory_order_acquire)) {
    // Publishes the address of a member, which is why the scope cannot be copied. The release
    // store pairs with the acquire load in Current, so a reader on another thread sees a fully
    // built culture.
    g_currentCulture.store(&culture_, std::memory_order_release);
}

CurrentCultureScope::~CurrentCultureScope() {
    // Ending scopes out of order would put back a pointer to a culture that is already destroyed.
    g_currentCulture.store(previous_, std::memory_order_release);
}

namespace {

using namespace numeric;

// Integer digits of the value with optional grouping, then `decimals` fraction digits.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool grouped,
                 const Culture& culture) {
    // The scale is the position of the decimal point within the digits: "125" with scale 2 is
    // 12.5, and "5" with scale -1 is 0.05. A scale of zero or less leaves no integer digits, so a
    // single '0' is written.
    int intDigits = n.scale > 0 ? n.scale : 0;
    if (intDigits == 0) {
        out.push_back('0');
    } else {
        int groupSize = culture.groupSize > 0 ? culture.groupSize : 0;
        for (int i = 0; i < intDigits; ++i) {
            out.push_back(DigitAt(n, i));
            // Groups are counted from the right. For 1234567 and a group size of 3, separators
            // follow the digits with 6 and 3 remaining, giving 1,234,567; the test for more than
            // zero prevents one after the last digit.
            int remaining = intDigits - 1 - i;
            if (grouped && groupSize > 0 && remaining > 0 && remaining % groupSize == 0)
                out += culture.groupSeparator;
        }
    }
    if (decimals > 0) {
        out += culture.decimalSeparator;
        // The position passed to DigitAt may be negative or past the stored digits. For 0.05 with
        // two decimals it runs over -1 and 0.
        for (int j = 0; j < decimals; ++j) out.push_back(DigitAt(n, n.scale + j));
    }
}

// d.ddd...E+xxx with `decimals` digits after the point.
void AppendScientific(std::string& out, const Digits& n, int decimals, char expChar,
                      int minExpDigits, const Culture& culture) {
    out.push_back(DigitAt(n, 0));
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int j = 1; j <= decimals; ++j) out.push_back(DigitAt(n, j));
    }
    // Zero has no digits, so its exponent is set to 0 rather than derived from the scale. For 1234
    // the scale is 4 and the exponent 3.
    int exponent = n.d.empty() ? 0 : n.scale - 1;
    AppendExponent(out, exponent, expChar, minExpDigits, true, culture);
}

// The design's "G": fixed notation unless the decimal exponent is beyond maxDigits or the
// value is below 0.0001.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar,
                   const Culture& culture) {
    int digPos = n.scale;
    bool scientific = false;
    // The scale is one more than the decimal exponent, so 0.0001 (digit "1", scale -3) stays fixed
    // and 0.00001 (scale -4) turns scientific. Setting digPos to 1 then leaves one digit before
    // the point.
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
    // Writes a fraction only if digits remain or zeros must follow the point. For 0.05, digPos is
    // -1, which adds one zero before the "5".
    if (i < len || digPos < 0) {
        out += culture.decimalSeparator;
        for (int z = digPos; z < 0; ++z) out.push_back('0');
        for (; i < len; ++i) out.push_back(n.d[i]);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true, culture);
}

// ---------------------------------------------------------------- standard formats

constexpr int kMaxPrecision = 99;

// The letter keeps its case, since that later selects 'e' or 'E' and the hexadecimal alphabet.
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
    // Nine digits always fit an int, so std::stoi below cannot go out of range. Longer digit runs
    // are handled as a picture.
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

// Being noreturn, it can end a function that returns a value without a return statement after it.
[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
    throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

std::string SignPrefix(const Digits& n, const Culture& culture) {
    return n.negative ? culture.negativeSign : std::string();
}

// F, N, E, P and G with a precision, shared by every number kind. `n` holds exact digits.
std::optional<std::string> FormatCommon(Digits n, const StandardFormat& f, const Culture& culture) {
    std::string out;
    // Clearing bit 0x20 upper-cases an ASCII letter; ParseStandardFormat lets nothing but letters
    // through.
    char upper = static_cast<char>(f.letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = f.precision >= 0 ? f.precision : culture.numberDecimalDigits;
            // RoundDigits takes the number of digits to keep, counted from the first one. 3.14159
            // has scale 1, so two decimals keep three digits, "314". For small values the count
            // can be zero or negative.
            RoundDigits(n, n.scale + decimals);
            out = SignPrefix(n, culture);
            AppendFixed(out, n, decimals, upper == 'N', culture);
            return out;
        }
        case 'P': {
            int decimals = f.precision >= 0 ? f.precision : culture.numberDecimalDigits;
            // Multiplies by 100 by moving the point: 0.125 goes from scale 0 to 2 and prints as
            // "12.50 %" with two decimals. Zero has no digits to move, and a scale above 0 would
            // make AppendFixed write that many integer digits.
            if (!n.d.empty()) n.scale += 2;
            RoundDigits(n, n.scale + decimals);
            out = SignPrefix(n, culture);
            AppendFixed(out, n, decimals, true, culture);
            out += " " + culture.percentSymbol;
            return out;
        }
        case 'E': {
            int decimals = f.precision >= 0 ? f.precision : 6;
            // One digit more than the decimals, for the one before the point: 1234.5 as E2 keeps
            // "123" and gives 1.23E+003.
            RoundDigits(n, decimals + 1);
            out = SignPrefix(n, culture);
            AppendScientific(out, n, decimals, f.letter == 'e' ? 'e' : 'E', 3, culture);
            return out;
        }
        case 'G': {
            if (f.precision <= 0) return std::nullopt;  // each kind has its own default
            // The precision serves both as the digit count and as the limit for fixed notation, so
            // 1234.5 as G2 becomes 1.2E+03.
            RoundDigits(n, f.precision);
            out = SignPrefix(n, culture);
            AppendGeneral(out, n, f.precision, f.letter == 'g' ? 'e' : 'E', culture);
            return out;
        }
        default:
            return std::nullopt;
    }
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
    // NaN and infinities are answered before the format is parsed, so even a malformed format does
    // not throw for them.
    if (std::isnan(value)) return culture.nanSymbol;
    if (std::isinf(value))
        return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    std::optional<StandardFormat> f = ParseStandardFormat(format);
    if (!f) {
        int digits = isSingle ? kSingleCustomPrecision : kDoubleCustomPrecision;
        Digits n = FromDoubleSignificant(static_cast<double>(value), digits);
        return FormatPicture(n, format, culture);
    }
    char upper = static_cast<char>(f->letter & ~0x20);
    if ((upper == 'G' && f->precision <= 0) || upper == 'R') {
        // Takes the value in its own type. Widened to double first, 0.1f would need the digits
        // 0.10000000149011612 to read back.
        Digits n = FromFloatShortest(value);
        std::string out = SignPrefix(n, culture);
        // Sets the limit for fixed notation, not a rounding. A double of 1e16 has scale 17 and
        // prints in full, while 1e17 has scale 18 and prints as 1E+17. R ignores any precision
        // given.
        int maxDigits =
            std::max(static_cast<int>(n.d.size()), isSingle ? kSinglePrecision : kDoublePrecision);
        AppendGeneral(out, n, maxDigits, f->letter == 'g' || f->letter == 'r' ? 'e' : 'E', culture);
        return out;
    }
    if (upper == 'D' || upper == 'X') ThrowBadSpecifier(format);
    // Rounding starts from the exact binary value, not the shortest text: 2.675 is stored slightly
    // below that and gives 2.67 as F2.
    if (auto text = FormatCommon(FromDoubleExact(static_cast<double>(value)), *f, culture))
        return *text;
    ThrowBadSpecifier(format);
}

// ---------------------------------------------------------------- integers

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t twosComplement,
                          std::string_view format, const Culture& culture) {
    // The value arrives twice: as magnitude and sign for the decimal formats, and as a bit pattern
    // already cut to the width of the type for X.
    std::optional<StandardFormat> f = ParseStandardFormat(format);
    if (!f) return FormatPicture(FromUnsigned(magnitude, negative), format, culture);
    char upper = static_cast<char>(f->letter & ~0x20);
    switch (upper) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // The cast keeps the comparison signed; against an unsigned size, an absent precision
            // of -1 would become huge and trigger padding. The sign is added after the padding, so
            // -5 as D3 is "-005".
            if (static_cast<int>(digits.size()) < f->precision)
                digits.insert(0, f->precision - digits.size(), '0');
            return (negative ? culture.negativeSign : std::string()) + digits;
        }
        case 'X': {
            const char* alphabet = f->letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            std::string digits;
            std::uint64_t v = twosComplement;
            // The body runs at least once, so zero gives "0". No sign is written: an 8-bit -1
            // arrives as 0xFF and prints as "FF".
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
            // G with a positive precision leaves the switch and is rounded by FormatCommon; R
            // ignores its precision.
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

// Accepts an optional sign and then digits only; group separators and a decimal point are refused.
// A sign without digits is no number.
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
    // One above the maximum is the magnitude of the minimum, 2147483648 for 32 bits, so the loop
    // can accept both ends of the range.
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so magnitude never passes the limit. For 32 bits, 214748364
        // may be followed by an 8 but not by a 9.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // The extra value is valid for a negative number only.
    if (!negative && magnitude == limit) return std::nullopt;
    // Negates in unsigned arithmetic, because the minimum has no positive counterpart in T.
    if (negative) return static_cast<T>(0 - magnitude);
    return static_cast<T>(magnitude);
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, const Culture& culture) {
    std::string_view t = TrimWhite(text);
    // The symbols are words that ScanNumber would refuse, so they are compared first, ignoring
    // ASCII case.
    if (EqualsIgnoreCase(t, culture.nanSymbol)) return std::numeric_limits<F>::quiet_NaN();
    if (EqualsIgnoreCase(t, culture.positiveInfinitySymbol) ||
        EqualsIgnoreCase(t, culture.positiveSign + culture.positiveInfinitySymbol))
        return std::numeric_limits<F>::infinity();
    if (EqualsIgnoreCase(t, culture.negativeInfinitySymbol))
        return -std::numeric_limits<F>::infinity();
    std::optional<ScannedNumber> n = ScanNumber(t, culture, true, false);
    if (!n) return std::nullopt;
    // Rebuilds the number in the form std::from_chars reads whatever the culture: '.' as the
    // point, no group separators and no leading plus. With a decimal comma, ",5" becomes "0.5e0".
    std::string canonical = n->negative ? "-" : "";
    canonical += n->intDigits.empty() ? "0" : n->intDigits;
    if (!n->fracDigits.empty()) canonical += "." + n->fracDigits;
    canonical += "e" + std::to_string(n->exponent);
    F value{};
    auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                               std::chars_format::general);
    // std::from_chars reports overflow and underflow with the same error and leaves value
    // unchanged, so the result is chosen here.
    if (res.ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first digit.
        std::string all = n->intDigits + n->fracDigits;
        std::size_t lead = all.find_first_not_of('0');
        if (lead == std::string::npos) return n->negative ? -F(0) : F(0);
        // Gives the power of ten of the leading digit, plus one. "1e400" yields 400 + 1 - 0 = 401
        // and becomes infinity; "0.001e-400" yields -400 + 1 - 3 = -402 and becomes zero. The sign
        // is kept in both cases.
        long long magnitude = n->exponent + static_cast<long long>(n->intDigits.size()) -
                              static_cast<long long>(lead);
        F result = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
        return n->negative ? -result : result;
    }
    if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size())
        return std::nullopt;
    return value;
}

// Exact up to an exponent of 19; beyond that the 64-bit result wraps. Decimal scales stop at 18.
std::uint64_t Pow10(int exponent) {
    std::uint64_t r = 1;
    for (int i = 0; i < exponent; ++i) r *= 10;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- Decimal

Decimal::Decimal(std::int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
    // IsWhole and Compare rely on this range, as 10^18 still fits a signed 64-bit integer.
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal scale must be in [0, 18]");
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Fifteen digits drop the binary tail, so 0.1 becomes exactly 0.1.
    Digits n = FromDoubleSignificant(value, 15);
    if (n.d.empty()) return Decimal();
    // For 12.5 the digits are "125" with scale 2, which needs 3 - 2 = 1 decimal.
    int scale = static_cast<int>(n.d.size()) - n.scale;  // decimals needed
    if (scale > MaxScale) {
        // Decimals beyond the eighteenth are rounded away; a value with no digits left becomes
        // zero rather than a failure.
        RoundDigits(n, n.scale + MaxScale);
        if (n.d.empty()) return Decimal();
        scale = static_cast<int>(n.d.size()) - n.scale;
    }
    std::string digits = n.d;
    // A negative count means the number ends left of the point: "12" with scale 4 gives -2 and is
    // filled up to "1200".
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    // Eighteen digits always fit the 64-bit mantissa, so the conversion below cannot overflow.
    // 1e18 has nineteen and is refused.
    if (digits.size() > 18) return std::nullopt;
    std::int64_t mantissa = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), mantissa);
    return Decimal(n.negative ? -mantissa : mantissa, scale);
}

bool Decimal::IsWhole() const {
    // The cast matters: with an unsigned divisor a negative mantissa would be converted to a huge
    // unsigned value first. 4.00 is 400 % 100 == 0, hence whole.
    return mantissa_ % static_cast<std::int64_t>(Pow10(scale_)) == 0;
}

double Decimal::ToDouble() const {
    // Must use the invariant culture, since std::from_chars reads '.' and '-' only. Going through
    // text yields the nearest double in a single rounding.
    std::string text = ToString(Culture::Invariant());
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Decimal::ToString(const Culture& culture) const {
    bool negative = mantissa_ < 0;
    // Negating as unsigned avoids the signed overflow of the smallest mantissa.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(mantissa_)
                                       : static_cast<std::uint64_t>(mantissa_);
    std::string digits = std::to_string(magnitude);
    // Pads so that at least one digit stands before the point: mantissa 5 with scale 2 becomes
    // "005" and prints as 0.05.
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
    // Brings both mantissas to the larger scale: 4.5 against 4.50 compares 45 * 10 with 450. The
    // product can reach about 9.2e36, which needs 128 bits.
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
    // No exponent is read, but a sign may follow the digits when none came first, so "5-" is -5.
    std::optional<ScannedNumber> n = ScanNumber(text, culture, false, true);
    if (!n) return std::nullopt;
    std::string digits = n->intDigits + n->fracDigits;
    std::size_t lead = digits.find_first_not_of('0');
    // Leading zeros carry no value; the scale keeps every written decimal.
    std::size_t significant = lead == std::string::npos ? 0 : digits.size() - lead;
    // Eighteen significant digits fit the mantissa, and the limit on decimals keeps the Decimal
    // constructor from throwing. "000.50" has two significant digits and gives mantissa 50 with
    // scale 2.
    if (significant > 18 || n->fracDigits.size() > static_cast<std::size_t>(Decimal::MaxScale))
        return std::nullopt;
    std::int64_t mantissa = 0;
    // For all zeros lead is npos and must not be used as an offset. The mantissa stays 0 and
    // "0.00" keeps its two decimals.
    if (significant > 0)
        std::from_chars(digits.data() + lead, digits.data() + digits.size(), mantissa);
    return Decimal(n->negative ? -mantissa : mantissa, static_cast<int>(n->fracDigits.size()));
}

std::string FloatToText(float value, const Culture& culture) {
    // An empty format means G without a precision, which selects the shortest digits.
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
    if (!f) return FormatPicture(FromDecimal(value), format, culture);
    char upper = static_cast<char>(f->letter & ~0x20);
    // Uses ToString to keep the written scale, so 4.50 stays "4.50". G with a positive precision
    // is rounded by FormatCommon instead.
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
    // Limits the sign-extended value to the width of the original type, so that X prints an 8-bit
    // -1 with two digits, not sixteen. Shifting by 64 is undefined, hence the separate case.
    std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    return FormatInteger(magnitude, negative, static_cast<std::uint64_t>(value) & mask, format,
                         culture);
}

std::string FormatUnsigned(std::uint64_t value, int bits, std::string_view format,
                           const Culture& culture) {
    // Widening an unsigned value adds zero bits only, so the value is its own bit pattern and
    // needs no mask.
    return FormatInteger(value, false, value, format, culture);
}

}  // namespace detail

}  // namespace pev
