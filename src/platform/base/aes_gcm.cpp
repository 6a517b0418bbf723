/*
 * Seals and opens byte strings with AES-256-GCM through OpenSSL's EVP calls, and draws random keys
 * for it. Both directions keep one order: initialise with key and nonce, feed the associated
 * bytes, feed the text, finish with the tag. The sealed buffer carries its nonce in front and its
 * tag behind, so opening needs only the key and the same associated bytes. No state outlives a
 * call, and a failing step returns a failed Result instead of partial output.
 */
#include "platform/base/aes_gcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace pev::aes {

namespace {

// Lets the early returns below free the context without cleanup code of their own.
struct GcmContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using GcmContext = std::unique_ptr<EVP_CIPHER_CTX, GcmContextDeleter>;

}  // namespace

Result<Key> GenerateKey() {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        return Fail("AES-GCM: the random generator gave no key");
    }
    return key;
}

Result<std::vector<std::uint8_t>> SealGcm(std::span<const std::uint8_t> plain, const Key& key,
                                          std::span<const std::uint8_t> associated) {
    // The output gets its full size at once, so nonce, cipher text and tag are written in place: 5
    // plain bytes give 12 + 5 + 16 = 33.
    std::vector<std::uint8_t> out(kGcmNonceSize + plain.size() + kGcmTagSize);
    if (RAND_bytes(out.data(), static_cast<int>(kGcmNonceSize)) != 1) {
        return Fail("AES-GCM: the random generator gave no nonce");
    }
    GcmContext ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1) {
        return Fail("AES-GCM: cipher initialisation failed");
    }
    // A null output pointer marks the input as associated data, which GCM takes before any text.
    if (!associated.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &n, associated.data(),
                                                 static_cast<int>(associated.size())) != 1) {
        return Fail("AES-GCM: associated data refused");
    }
    std::uint8_t* cipher = out.data() + kGcmNonceSize;
    int written = 0;
    if (!plain.empty() && EVP_EncryptUpdate(ctx.get(), cipher, &written, plain.data(),
                                            static_cast<int>(plain.size())) != 1) {
        return Fail("AES-GCM: encryption failed");
    }
    // GCM cipher text is as long as its plain text and the final call adds no bytes, so the tag
    // goes right behind it. The tag can be read only after that call.
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + written, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                            cipher + plain.size()) != 1) {
        return Fail("AES-GCM: encryption failed");
    }
    return out;
}

Result<std::vector<std::uint8_t>> OpenGcm(std::span<const std::uint8_t> sealed, const Key& key,
                                          std::span<const std::uint8_t> associated) {
    if (sealed.size() < kGcmNonceSize + kGcmTagSize) {
        return Fail("AES-GCM: sealed text of " + std::to_string(sealed.size()) +
                    " bytes is shorter than its nonce and tag");
    }
    // The check above keeps this from wrapping below zero. Exactly 28 bytes give size 0, and the
    // tag is still verified.
    const std::size_t cipherSize = sealed.size() - kGcmNonceSize - kGcmTagSize;
    const std::uint8_t* cipher = sealed.data() + kGcmNonceSize;
    GcmContext ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1) {
        return Fail("AES-GCM: cipher initialisation failed");
    }
    if (!associated.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &n, associated.data(),
                                                 static_cast<int>(associated.size())) != 1) {
        return Fail("AES-GCM: associated data refused");
    }
    // These bytes are unauthenticated until the final call succeeds, so they must not be returned
    // or used earlier.
    std::vector<std::uint8_t> plain(cipherSize);
    int written = 0;
    if (cipherSize > 0 && EVP_DecryptUpdate(ctx.get(), plain.data(), &written, cipher,
                                            static_cast<int>(cipherSize)) != 1) {
        return Fail("AES-GCM: decryption failed");
    }
    // The tag is copied: the library's set-tag call takes a non-const pointer.
    std::uint8_t tag[kGcmTagSize];
    std::copy(cipher + cipherSize, cipher + cipherSize + kGcmTagSize, tag);
    // The expected tag has to be set before the final call, which does the comparison.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag) !=
            1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &n) != 1) {
        return Fail("AES-GCM: authentication failed (wrong key or damaged data)");
    }
    return plain;
}

}  // namespace pev::aes
