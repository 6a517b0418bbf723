/*
 * Checks and stores the key, then passes text to the shared save cipher, handling empty text
 * itself.
 */
#include "foundation/save/pev_encryptor.h"

#include <algorithm>

#include "foundation/save/save_cipher.h"

namespace pev {

PevEncryptor::PevEncryptor(std::string key) {
    // Tested before the length, which would also reject an empty key but with the less exact
    // message.
    if (key.empty()) throw ArgumentError(kEmptyKeyMessage, kKeyParamName);
    if (key.size() != aes::kKeySize) throw ArgumentError(kKeyLengthMessage, kKeyParamName);
    std::copy(key.begin(), key.end(), _key.begin());
}

std::string PevEncryptor::EncryptString(std::string_view plainInput) const {
    // Padding would otherwise turn empty text into a full cipher block.
    if (plainInput.empty()) return {};
    return save_cipher::Encrypt(plainInput, _key);
}

std::string PevEncryptor::DecryptString(std::string_view cipherText) const {
    if (cipherText.empty()) return {};
    return save_cipher::Decrypt(cipherText, _key);
}

}  // namespace pev
