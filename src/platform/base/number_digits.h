#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/number_text.h"

// The decimal digits behind every number format, and their rounding. Internal to base.
namespace pev::numeric {

// A number as its significant decimal digits: value = 0.d1d2d3... * 10^scale. Zero has no
// digits. Trailing zeros are always stripped.
struct Digits {
    bool negative = false;
    std::string d;
    int scale = 0;
};

void StripTrailingZeros(Digits& n);
Digits FromUnsigned(std::uint64_t value, bool negative);
// Reads the text of std::to_chars in scientific form ("-1.2345e+02").
Digits FromScientificText(std::string_view text);
// Shortest digits that read back to the same value.
Digits FromFloatShortest(float value);
Digits FromFloatShortest(double value);
// Every digit of the binary value (a double has at most 767 significant digits).
Digits FromDoubleExact(double value);
// The value correctly rounded to `significant` digits.
Digits FromDoubleSignificant(double value, int significant);
Digits FromDecimal(const Decimal& value);

// Keeps the first `pos` digits, rounding half away from zero on the exact digits. A value
// that rounds to zero loses its sign, so "-0.00" is never shown.
void RoundDigits(Digits& n, int pos);

// The digit at `i` (0 is the first significant one); '0' outside the digits.
char DigitAt(const Digits& n, int i);

// "E+05": the letter, the sign (a plus only with `positiveSign`) and at least `minDigits`.
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign,
                    const Culture& culture);

}  // namespace pev::numeric
