/*
 * Binds the key in force to the shared save cipher. The key is copied once at construction, so a
 * later change of the setting does not reach an existing object.
 */
#include "foundation/save/encryption_tool.h"

#include <algorithm>

#include "foundation/save/save_cipher.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/md5.h"

namespace pev {

EncryptionTool::EncryptionTool() {
    // The setting only ever hands out keys of the right length.
    const std::string key = SaveKeySetting::Value();
    // The smaller of the two sizes bounds the copy, so it stays inside both buffers.
    std::copy_n(key.begin(), std::min(key.size(), _key.size()), _key.begin());
}

std::string EncryptionTool::EncryptString(std::string_view plainInput) const {
    return save_cipher::Encrypt(plainInput, _key);
}

std::string EncryptionTool::DecryptString(std::string_view cipherText) const {
    return save_cipher::Decrypt(cipherText, _key);
}

std::string EncryptionTool::CreateMD5(std::string_view input) {
    return md5::Base64(input);
}

}  // namespace pev
