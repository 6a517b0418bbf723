#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pev {

// The key of every save file, of the migration of old saves and of the local backups.
//
// It is a setting, not a constant inside the cipher. The built-in default is kept in one
// place (save_key_setting.cpp; a build may replace it with -DPEV_SAVE_KEY_DEFAULT="...").
// A device may override it, first through the environment variable, else through a file
// in the data folder holding just the key. The key is 32 lower-case hexadecimal digits,
// used as text (its 32 ASCII bytes are the AES key). It is never written to the log: the
// log lines below name where a key came from, never the key.
class SaveKeySetting {
  public:
    static constexpr const char* kEnvironmentVariable = "PEVRONA_SAVE_KEY";
    static constexpr const char* kConfigFileName = "save_key.cfg";
    static constexpr std::size_t kLength = 32;
    static constexpr const char* kLogPrefix = "SaveKeySetting | ";

    enum class Source { BuiltIn, Environment, ConfigFile };

    struct Resolved {
        std::string key;
        Source source = Source::BuiltIn;
    };

    // The key in force: the environment, else the data folder's file, else the built-in
    // default. An override that is not of the key's form is logged as an error (once per
    // data folder and environment value) and skipped, so a typo never locks the saves with
    // a half-usable key. Main thread or not: the result is cached under a lock.
    static std::string Value();
    static Resolved Resolve();

    // 32 lower-case hexadecimal digits.
    static constexpr bool IsWellFormed(std::string_view key) {
        if (key.size() != kLength) return false;
        for (char c : key) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        }
        return true;
    }

    static std::string_view BuiltInDefault();
    // Where the override file is looked for: the data folder + "/" + kConfigFileName.
    static std::string ConfigFilePath();
};

}  // namespace pev
