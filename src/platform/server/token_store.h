#pragma once

#include <optional>
#include <string>

#include "platform/base/aes.h"
#include "platform/engine/preferences.h"

namespace pev::server {

// Session tokens kept in the preferences store under the caller's key names, sealed with
// AES-256-GCM. The key is random, made at first use and kept in an owner-only file of the
// data folder, so a copied preferences file alone reveals no token. A plain value that an
// earlier build stored is still read; the read seals it and replaces the plain copy.
class ProtectedTokenStore {
  public:
    static constexpr const char* kKeyFileName = "token_store.key";

    ProtectedTokenStore(engine::PreferencesStore& preferences, std::string dataFolder);

    // None when the key is absent or its value does not decrypt (logged, never its text).
    std::optional<std::string> Get(const std::string& key);
    // The empty text when absent, as the preferences read a missing key.
    std::string GetString(const std::string& key) { return Get(key).value_or(std::string()); }
    // False (logged, nothing stored) when no encryption key can be had: a token is never
    // written in the clear.
    bool Set(const std::string& key, const std::string& value);
    void Delete(const std::string& key);
    bool HasKey(const std::string& key) const { return preferences_.HasKey(key); }

  private:
    const aes::Key* EncryptionKey();
    std::optional<std::string> Seal(const std::string& key, const std::string& value);

    engine::PreferencesStore& preferences_;
    std::string keyPath_;
    std::optional<aes::Key> encryptionKey_;
};

}  // namespace pev::server
