/*
 * Finds the save key by trying the environment variable, then the file in the data folder, then
 * the compiled default, and takes the first that has the right form. Resolve gathers the
 * environment value and the data path and calls ResolveUncached only when that pair differs from
 * the cached one. An edit of the key file alone is therefore not noticed while the process runs.
 */
#include "foundation/save/save_key_setting.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"

// The one place the default key lives. Any 32 lower-case hex digits will do, as long as
// writing and reading use the same; changing it makes the existing saves of a device
// unreadable (they are then kept as ".bad" copies and the models start over).
#ifndef PEV_SAVE_KEY_DEFAULT
#define PEV_SAVE_KEY_DEFAULT "8cac2bb63288be954feaa76915b3cbf2"
#endif

namespace pev {
namespace {

constexpr std::string_view kBuiltInDefault = PEV_SAVE_KEY_DEFAULT;
// Checked while building, so the last fallback needs no check and no error path at run time.
static_assert(SaveKeySetting::IsWellFormed(kBuiltInDefault),
              "PEV_SAVE_KEY_DEFAULT must be 32 lower-case hexadecimal digits");

// Lets a key file end with a newline. A text of white space only becomes empty, which IsWellFormed
// then rejects by its length.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// What the cached result was worked out from; a change of either works it out again.
struct CacheKey {
    std::optional<std::string> environment;
    std::string dataPath;
    bool operator==(const CacheKey&) const = default;
};

SaveKeySetting::Resolved ResolveUncached(const CacheKey& inputs) {
    // An empty variable counts as unset and is passed over without a log line; a malformed one is
    // logged, and the search goes on with the file.
    if (inputs.environment && !inputs.environment->empty()) {
        if (SaveKeySetting::IsWellFormed(*inputs.environment)) {
            return {*inputs.environment, SaveKeySetting::Source::Environment};
        }
        engine::Debug::LogError(fmt::format(
            "{}The save key in the environment variable {} is not 32 lower-case hexadecimal "
            "digits; it is ignored.",
            SaveKeySetting::kLogPrefix, SaveKeySetting::kEnvironmentVariable));
    }
    const std::string configPath = SaveKeySetting::ConfigFilePath();
    if (File::Exists(configPath)) {
        const std::optional<std::string> text = File::ReadAllText(configPath);
        if (!text) {
            engine::Debug::LogError(fmt::format("{}Could not read the save key file {}: {}",
                                                SaveKeySetting::kLogPrefix, configPath,
                                                File::LastError()));
        } else if (const std::string key = Trim(*text); SaveKeySetting::IsWellFormed(key)) {
            return {key, SaveKeySetting::Source::ConfigFile};
        } else {
            engine::Debug::LogError(fmt::format(
                "{}The save key file {} does not hold 32 lower-case hexadecimal digits; it is "
                "ignored.",
                SaveKeySetting::kLogPrefix, configPath));
        }
    }
    return {std::string(kBuiltInDefault), SaveKeySetting::Source::BuiltIn};
}

}  // namespace

std::string_view SaveKeySetting::BuiltInDefault() {
    return kBuiltInDefault;
}

std::string SaveKeySetting::ConfigFilePath() {
    return engine::Application::persistentDataPath() + "/" + kConfigFileName;
}

SaveKeySetting::Resolved SaveKeySetting::Resolve() {
    static std::mutex mutex;
    static std::optional<std::pair<CacheKey, Resolved>> cache;

    CacheKey inputs;
    if (const char* env = std::getenv(kEnvironmentVariable)) inputs.environment = env;
    inputs.dataPath = engine::Application::persistentDataPath();

    std::lock_guard lock(mutex);
    // The lock is held while resolving, so threads that arrive together read the file and log a
    // bad override once. The copy returned is made before the lock is released.
    if (!cache || !(cache->first == inputs)) cache.emplace(inputs, ResolveUncached(inputs));
    return cache->second;
}

std::string SaveKeySetting::Value() {
    return Resolve().key;
}

}  // namespace pev
