#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace pev::signing {

// Ed25519 signatures through OpenSSL EVP: a key pair as PEM texts (the private key in
// PKCS#8, the public one in SubjectPublicKeyInfo), 64-byte signatures of any bytes. What the
// local store signs its receipts with; a check is only as good as the secrecy of the key.
struct KeyPair {
    std::string privateKeyPem;
    std::string publicKeyPem;
};

inline constexpr std::size_t kSignatureBytes = 64;

// A fresh key pair from OpenSSL's secure generator.
Result<KeyPair> GenerateKeyPair();
// The public half of a private key.
Result<std::string> PublicKeyOf(std::string_view privateKeyPem);

Result<std::vector<std::uint8_t>> Sign(std::string_view privateKeyPem, std::string_view message);
// Ok when the signature is the key's over exactly these bytes; a failure says why not (a bad
// key, a signature of the wrong length, or one that does not match).
Result<void> Verify(std::string_view publicKeyPem, std::string_view message,
                    std::span<const std::uint8_t> signature);

}  // namespace pev::signing
