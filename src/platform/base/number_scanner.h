#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/number_text.h"

// Reading the parts of a number out of text, for the number parsers. Internal to base.
namespace pev::numeric {

// ASCII white space (blank, tab, line feeds).
bool IsWhite(char c);
std::string_view TrimWhite(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Removes a non-empty `prefix` from the front of `s`; false when `s` does not start with it.
bool ConsumePrefix(std::string_view& s, std::string_view prefix);

// A decimal number with the sign, digits and exponent gathered from the text.
struct ScannedNumber {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

// White space around, a leading sign, digits with group separators before the decimal point,
// then (when allowed) an exponent and a trailing sign. Anything else left over, or no digit
// at all, is no number.
std::optional<ScannedNumber> ScanNumber(std::string_view text, const Culture& culture,
                                        bool allowExponent, bool allowTrailingSign);

}  // namespace pev::numeric
