#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// MD5 through OpenSSL's EVP interface. Not a security measure: the game uses it only as a
// fingerprint (the test panel's access check compares Base64 digests).
namespace pev::md5 {

using Digest = std::array<std::uint8_t, 16>;

Digest Compute(std::span<const std::uint8_t> bytes);
// Digest of the UTF-8 bytes of the text (std::string is UTF-8 already).
Digest Compute(std::string_view text);

std::string Base64(std::string_view text);
// Lower-case hexadecimal, 32 characters.
std::string Hex(std::string_view text);

}  // namespace pev::md5
