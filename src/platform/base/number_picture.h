#pragma once

#include <string>
#include <string_view>

#include "platform/base/number_digits.h"
#include "platform/base/number_text.h"

namespace pev::numeric {

// The design's picture formatting: digit placeholders '0' and '#', '.', ',' (grouping or
// scaling by 1000), '%', per mille, exponents, quoted and escaped literals, and up to three
// sections split by ';' (positive, negative, zero). Internal to base.
std::string FormatPicture(const Digits& value, std::string_view format, const Culture& culture);

}  // namespace pev::numeric
