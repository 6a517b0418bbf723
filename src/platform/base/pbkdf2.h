#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pev::pbkdf2 {

// PBKDF2-HMAC-SHA256 of the UTF-8 bytes of `password`: `length` bytes, or empty when the
// iteration count is not positive or the derivation fails.
std::vector<std::uint8_t> Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                                 int iterations, std::size_t length);

// Equal bytes, in time that depends only on the lengths.
bool ConstantTimeEquals(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace pev::pbkdf2
