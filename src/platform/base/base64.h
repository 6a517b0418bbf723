#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace pev::base64 {

// Standard alphabet (A-Z a-z 0-9 + /), '=' padding, one line without breaks.
std::string Encode(std::span<const std::uint8_t> bytes);
std::string EncodeText(std::string_view bytes);

// Strict decode: characters outside the alphabet, a length that is not a multiple of four,
// padding anywhere but at the end or more than two '=' fail. ASCII white space (line breaks
// a hand-edited file may gain) is skipped. The empty text decodes to no bytes.
Result<std::vector<std::uint8_t>> Decode(std::string_view text);

// The URL-safe alphabet ('-' and '_' for '+' and '/') without padding, as web tokens use it.
std::string EncodeUrl(std::span<const std::uint8_t> bytes);
std::string EncodeUrlText(std::string_view bytes);
// Strict as Decode, in the URL-safe alphabet; padding is optional, white space is refused.
Result<std::vector<std::uint8_t>> DecodeUrl(std::string_view text);

}  // namespace pev::base64
