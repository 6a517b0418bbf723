#pragma once

#include <string>
#include <string_view>

#include "foundation/save/i_encryptor.h"
#include "platform/base/aes.h"

namespace pev {

// The cipher of the save files with the save key already in it, and the fingerprint the
// test panel's access check compares. Unlike PevEncryptor it has no shortcut for the empty
// text: EncryptString("") is one block of padding, and DecryptString("") throws.
class EncryptionTool : public IEncryptor {
  public:
    // Takes the key in force from SaveKeySetting.
    EncryptionTool();

    std::string EncryptString(std::string_view plainInput) const override;
    std::string DecryptString(std::string_view cipherText) const override;

    // The Base64 text of the MD5 digest of the input's UTF-8 bytes.
    static std::string CreateMD5(std::string_view input);

  private:
    aes::Key _key{};
};

}  // namespace pev
