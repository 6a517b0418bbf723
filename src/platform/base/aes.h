#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

// AES-256 in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface. Key and IV are
// fixed by the caller, so the same input always gives byte-identical output: that is what
// lets two equal save models produce equal files.
namespace pev::aes {

inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kBlockSize = 16;

using Key = std::array<std::uint8_t, kKeySize>;
using Iv = std::array<std::uint8_t, kBlockSize>;

// The vector every save file uses.
inline constexpr Iv kZeroIv{};

// The key is the text's bytes as they are (a 32-character key text gives its 32 ASCII bytes;
// hex digits are not decoded). Any other length fails.
Result<Key> KeyFromText(std::string_view keyText);

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, const Key& key,
                                  const Iv& iv = kZeroIv);

// Fails on an empty input, a length that is not whole blocks, or a bad padding (which is how
// a wrong key usually shows; a wrong key can pass the padding check by chance, so callers
// still validate what they get).
Result<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher, const Key& key,
                                          const Iv& iv = kZeroIv);

// What the save files hold: UTF-8 text (no BOM) -> AES -> Base64, with the zero IV.
Result<std::string> EncryptToBase64(std::string_view text, std::string_view keyText);
// Base64 -> AES -> UTF-8 text (a leading BOM dropped); malformed Base64, a wrong key or
// bytes that are not UTF-8 fail.
Result<std::string> DecryptFromBase64(std::string_view base64Text, std::string_view keyText);

}  // namespace pev::aes
