#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/save/i_encryptor.h"
#include "platform/base/aes.h"
#include "platform/di/injection.h"

namespace pev {

// A constructor argument that cannot be used; names the parameter like the design's
// argument errors do.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

// The failure of DecryptString: malformed Base64, a wrong key or bytes that are no text.
class DecryptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The save-file cipher: AES-256-CBC with PKCS#7 padding and a zero IV over the UTF-8 text,
// stored as one line of standard Base64. The fixed IV is what makes equal models give
// byte-identical files; it is the file format, so it stays.
class PevEncryptor : public IEncryptor {
  public:
    static constexpr const char* kEmptyKeyMessage = "Invalid key: Key cannot be null or empty.";
    static constexpr const char* kKeyLengthMessage = "Invalid key: Key length must be 32.";
    static constexpr const char* kKeyParamName = "key";

    // The key's 32 bytes are the AES key as they are (hex digits are not decoded). Throws
    // ArgumentError for an empty key or one of another length; the message never holds the
    // key. The container may build one with the key as extra argument.
    PEV_INJECT(PevEncryptor, std::string key);

    // The empty text maps to the empty text both ways.
    std::string EncryptString(std::string_view plainInput) const override;
    std::string DecryptString(std::string_view cipherText) const override;

  private:
    aes::Key _key{};
};

}  // namespace pev
