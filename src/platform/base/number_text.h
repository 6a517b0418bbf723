#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace pev {

// Raised for a malformed format text (a composite text, a numeric, date or span format),
// as the game's design raises its platform's format error. Bad input *data* never raises:
// parsers answer an empty optional instead.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The conventions a text of numbers and dates follows. The game only ever runs with the
// invariant culture as its "current" (device) culture; other cultures exist so that tests
// can show which texts follow the current culture (a decimal comma, for instance).
struct Culture {
    std::string name;  // empty for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;
    int numberDecimalDigits = 2;
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\xE2\x80\xB0";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string eraName = "A.D.";
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    static const Culture& Invariant();
    // The device culture. Set once at start-up or by a test scope; read on any thread.
    static const Culture& Current();
};

// Replaces the current culture while alive (tests); scopes nest and must end in reverse order.
class CurrentCultureScope {
  public:
    [[nodiscard]] explicit CurrentCultureScope(Culture culture);
    ~CurrentCultureScope();
    CurrentCultureScope(const CurrentCultureScope&) = delete;
    CurrentCultureScope& operator=(const CurrentCultureScope&) = delete;

  private:
    Culture culture_;
    const Culture* previous_;
};

// A base-10 value of up to 18 digits with a scale (number of decimals), enough for store
// prices and the device-culture decimal parse. Like the design's decimal it keeps its scale,
// so 4.50 prints as "4.50"; comparisons use the value (4.5 == 4.50).
class Decimal {
  public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // value = mantissa / 10^scale; throws std::out_of_range for a scale outside [0, 18].
    Decimal(std::int64_t mantissa, int scale);
    static Decimal FromInt(std::int64_t value) { return Decimal(value, 0); }
    // Rounds to 15 significant digits as the design's double-to-decimal conversion does;
    // empty for NaN, infinities and magnitudes beyond 18 digits.
    static std::optional<Decimal> FromDouble(double value);

    std::int64_t Mantissa() const { return mantissa_; }
    int Scale() const { return scale_; }
    bool IsWhole() const;
    double ToDouble() const;
    // The design's default decimal text: every decimal of the scale, no grouping.
    std::string ToString(const Culture& culture = Culture::Current()) const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

  private:
    static int Compare(const Decimal& a, const Decimal& b);
    std::int64_t mantissa_ = 0;
    int scale_ = 0;
};

// Parsing follows the design's defaults for each type: integers allow white space around and
// a leading sign; floats also allow a decimal point, an exponent, group separators in the
// integer part and the culture's NaN/infinity symbols; decimals allow what floats do except
// the exponent. Anything else (trailing characters, an empty text, an integer overflow) gives
// an empty result. A float beyond its range reads as an infinity, as the design's runtime does.
std::optional<std::int32_t> ParseInt32(std::string_view text,
                                       const Culture& culture = Culture::Invariant());
std::optional<std::int64_t> ParseInt64(std::string_view text,
                                       const Culture& culture = Culture::Invariant());
std::optional<float> ParseFloat(std::string_view text,
                                const Culture& culture = Culture::Invariant());
std::optional<double> ParseDouble(std::string_view text,
                                  const Culture& culture = Culture::Invariant());
std::optional<Decimal> ParseDecimal(std::string_view text,
                                    const Culture& culture = Culture::Current());

// The shortest text that reads back to the same value (0.1f gives "0.1", 1e20 gives "1E+20").
std::string FloatToText(float value, const Culture& culture = Culture::Invariant());
std::string DoubleToText(double value, const Culture& culture = Culture::Invariant());

namespace detail {
std::string FormatSigned(std::int64_t value, int bits, std::string_view format,
                         const Culture& culture);
std::string FormatUnsigned(std::uint64_t value, int bits, std::string_view format,
                           const Culture& culture);
}  // namespace detail

// A number in a standard format (D, E, F, G, N, P, R, X with an optional precision) or a
// custom one ("0.00", "#,##0", "00.000", "0.#;(0.#);zero", "0.0E+00", "0%"). An empty format
// is the default text. Precisions go up to 99. Throws FormatError for a malformed or
// unsupported format.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string
    FormatNumber(T value, std::string_view format, const Culture& culture = Culture::Invariant()) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>)
        return detail::FormatSigned(static_cast<std::int64_t>(value), bits, format, culture);
    else
        return detail::FormatUnsigned(static_cast<std::uint64_t>(value), bits, format, culture);
}
std::string FormatNumber(double value, std::string_view format,
                         const Culture& culture = Culture::Invariant());
std::string FormatNumber(float value, std::string_view format,
                         const Culture& culture = Culture::Invariant());
std::string FormatNumber(const Decimal& value, std::string_view format,
                         const Culture& culture = Culture::Invariant());

}  // namespace pev
