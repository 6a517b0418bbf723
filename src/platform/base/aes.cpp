/*
 * Encrypts and decrypts with AES-256 in CBC mode through OpenSSL's EVP interface, for raw bytes
 * and for text carried as Base64. Both directions share Run, which creates a fresh context per
 * call, so no state passes between calls. The text functions first turn the key text into a Key,
 * then convert, run the cipher and convert back. Errors travel as Result, except that Encrypt
 * returns an empty vector.
 */
#include "platform/base/aes.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/base/base64.h"
#include "platform/base/utf8.h"

namespace pev::aes {

namespace {

// Lets the unique_ptr free the context on every return from Run, the failing ones included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One pass of EVP over the whole input; `encrypt` picks the direction.
Result<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> input,
                                      const Key& key, const Iv& iv) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return Fail("AES: could not create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        return Fail("AES: cipher initialisation failed");
    }
    // PKCS#7 is EVP's default padding; set it anyway so the format never depends on a default.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32 in a buffer
    // of 36, and 16 bytes fill their 32 exactly.
    std::vector<std::uint8_t> out(input.size() + kBlockSize);
    int written = 0;
    // Empty input skips the update; when encrypting, the final call alone then produces one full
    // block of padding.
    if (!input.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1) {
        return Fail("AES: cipher update failed");
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return Fail(encrypt ? "AES: encryption failed"
                            : "AES: bad padding after decryption (wrong key or damaged data)");
    }
    // Cuts the buffer to what was really written: decrypting 32 bytes that hold 20 gives 16 from
    // the update and 4 from the final call, so 48 shrinks to 20.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

Result<Key> KeyFromText(std::string_view keyText) {
    // The size counts bytes, not characters: a non-ASCII character in UTF-8 takes two or more of
    // the 32.
    if (keyText.size() != kKeySize) {
        return Fail("AES-256 key must be 32 bytes, got " + std::to_string(keyText.size()));
    }
    Key key{};
    for (std::size_t i = 0; i < kKeySize; ++i) key[i] = static_cast<std::uint8_t>(keyText[i]);
    return key;
}

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, const Key& key,
                                  const Iv& iv) {
    // Encryption with a valid key and IV cannot fail short of memory exhaustion.
    auto result = Run(true, plain, key, iv);
    // An empty vector can only mean failure, because even empty plain text encrypts to 16 bytes.
    return result ? std::move(result).Value() : std::vector<std::uint8_t>{};
}

Result<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher, const Key& key,
                                          const Iv& iv) {
    // Length 0 would pass the block test below, yet padded cipher text has at least one block.
    if (cipher.empty()) return Fail("AES: cipher text is empty");
    if (cipher.size() % kBlockSize != 0) {
        return Fail("AES: cipher text of " + std::to_string(cipher.size()) +
                    " bytes is not a whole number of 16-byte blocks");
    }
    return Run(false, cipher, key, iv);
}

Result<std::string> EncryptToBase64(std::string_view text, std::string_view keyText) {
    auto key = KeyFromText(keyText);
    if (!key) return Fail(key.Error());
    const auto plain = utf8::BytesFromText(text);
    return base64::Encode(Encrypt(plain, key.Value()));
}

Result<std::string> DecryptFromBase64(std::string_view base64Text, std::string_view keyText) {
    auto key = KeyFromText(keyText);
    if (!key) return Fail(key.Error());
    // Undoes EncryptToBase64 in reverse order, Base64 first and UTF-8 last; the first step that
    // fails ends the call with its own error text.
    auto cipher = base64::Decode(base64Text);
    if (!cipher) return Fail(cipher.Error());
    auto plain = Decrypt(cipher.Value(), key.Value());
    if (!plain) return Fail(plain.Error());
    return utf8::TextFromBytes(plain.Value());
}

}  // namespace pev::aes
