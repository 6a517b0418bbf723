/*
 * Derives key bytes from a password through OpenSSL and compares byte strings, with an empty
 * vector standing for failure.
 */
#include "platform/base/pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace pev::pbkdf2 {

std::vector<std::uint8_t> Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                                 int iterations, std::size_t length) {
    if (iterations <= 0 || length == 0) return {};
    std::vector<std::uint8_t> key(length);
    // OpenSSL writes into the already sized buffer and returns 1 on success.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        return {};
    }
    return key;
}

bool ConstantTimeEquals(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so the sizes must agree first; two empty
    // inputs are unequal, so failed derivations never match.
    if (a.size() != b.size() || a.empty()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace pev::pbkdf2
