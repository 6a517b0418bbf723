#pragma once

#include <string>
#include <string_view>

#include "platform/base/aes.h"

// The cipher step of the save-file format, shared by PevEncryptor and EncryptionTool:
// UTF-8 text -> AES-256-CBC (PKCS#7, zero IV) -> standard Base64, and back.
namespace pev::save_cipher {

std::string Encrypt(std::string_view plain, const aes::Key& key);
// Throws DecryptionError for malformed Base64, a cipher text the key does not open, or
// bytes that are not UTF-8. A leading byte-order mark is dropped.
std::string Decrypt(std::string_view cipherText, const aes::Key& key);

}  // namespace pev::save_cipher
