#pragma once

#include <string>
#include <string_view>

namespace pev {

// A two-way text cipher: the save files, the migration of old saves and the local backups
// all go through one.
class IEncryptor {
  public:
    virtual ~IEncryptor() = default;
    virtual std::string EncryptString(std::string_view plainInput) const = 0;
    // Throws when the text is not what EncryptString makes with the same key.
    virtual std::string DecryptString(std::string_view cipherText) const = 0;
};

}  // namespace pev
