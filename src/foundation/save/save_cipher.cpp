/*
 * Chains the AES and Base64 steps of the save format in both directions. Decrypt undoes them in
 * reverse order and turns each failed step into a DecryptionError, so callers handle one exception
 * type.
 */
#include "foundation/save/save_cipher.h"

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/save/pev_encryptor.h"
#include "platform/base/base64.h"
#include "platform/base/utf8.h"

namespace pev::save_cipher {

std::string Encrypt(std::string_view plain, const aes::Key& key) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    const std::vector<std::uint8_t> cipher = aes::Encrypt(std::span(bytes, plain.size()), key);
    return base64::Encode(cipher);
}

std::string Decrypt(std::string_view cipherText, const aes::Key& key) {
    auto cipher = base64::Decode(cipherText);
    if (!cipher) throw DecryptionError("not valid Base64: " + cipher.Error());
    auto plain = aes::Decrypt(cipher.Value(), key);
    if (!plain) throw DecryptionError(plain.Error());
    const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    // A wrong key can by chance leave valid padding, so the bytes are checked as text too.
    if (!utf8::IsValid(text)) throw DecryptionError("the decrypted bytes are not UTF-8 text");
    // The view points into plain, so the text is copied out before that buffer is freed.
    return std::string(utf8::StripBom(text));
}

}  // namespace pev::save_cipher
