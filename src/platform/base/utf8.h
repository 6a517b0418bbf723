#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

// UTF-8 is the text encoding of the whole game: std::string holds UTF-8. These helpers are
// strict (no overlong forms, no surrogates, nothing above U+10FFFF) so that text read from a
// file or a decrypted save is known good before it reaches the JSON reader.
namespace pev::utf8 {

inline constexpr std::string_view kBom = "\xEF\xBB\xBF";
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

bool IsValid(std::string_view text);

bool HasBom(std::string_view text);
// The text without one leading byte-order mark; texts are read through this and never written
// with one.
std::string_view StripBom(std::string_view text);

// Decodes the code point that starts at `pos` and moves `pos` past it; nullopt (and `pos`
// unchanged) when the bytes there are not a well-formed sequence.
std::optional<char32_t> DecodeNext(std::string_view text, std::size_t& pos);

// Appends the encoding of `cp`; a surrogate or a value above U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t cp);
std::string Encode(char32_t cp);

std::optional<std::u32string> Decode(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

// Number of code points; each malformed byte counts as one.
std::size_t CodePointCount(std::string_view text);

// A copy where every malformed sequence is replaced by U+FFFD.
std::string Sanitize(std::string_view text);

// UTF-16 is what some outside services hand over; unpaired surrogates are errors.
Result<std::string> FromUtf16(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

// Bytes read from a file or decrypted become text: BOM dropped, must be valid UTF-8.
Result<std::string> TextFromBytes(std::span<const std::uint8_t> bytes);
// Text becomes bytes to write or encrypt: plain UTF-8, no BOM.
std::vector<std::uint8_t> BytesFromText(std::string_view text);

}  // namespace pev::utf8
