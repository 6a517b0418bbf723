#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "foundation/save/i_has_version.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/type_name.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "startup/remote_data/path_data.h"

namespace pev {

// A kind's configuration record may refuse a document it cannot sell from by defining
//     std::optional<std::string> ConfigurationProblem() const;   // the reason, or none
// A record without it accepts every document that parses.
template <class T>
concept HasConfigurationCheck = requires(const T& record) {
    { record.ConfigurationProblem() } -> std::convertible_to<std::optional<std::string>>;
};

// Where a configuration candidate came from; named in the refusal log lines.
enum class OfferConfigSource { Cache, FrozenCopy, Resource };

inline const char* OfferConfigSourceName(OfferConfigSource source) {
    switch (source) {
        case OfferConfigSource::Cache:
            return "cache";
        case OfferConfigSource::FrozenCopy:
            return "frozen copy";
        case OfferConfigSource::Resource:
            return "resource";
    }
    return "unknown";
}

// Holds the configuration a kind's running offer was started with (the frozen copy, next to
// the remote cache under the cache name + "x"). It changes only when the selection resets
// the kind (SaveToJson), so a newer remote copy never changes prices mid-offer.
template <class T>
requires std::derived_from<T, IHasVersion>
class CurrentDataProvider {
  public:
    static constexpr const char* kRefused =
        "CurrentDataProvider | The {0} of {1} ({2}) is not used: {3}";
    static constexpr const char* kNoResource =
        "CurrentDataProvider | The default resource '{0}' of {1} is missing or does not parse; "
        "the offer has no configuration.";
    static constexpr const char* kWriteFailed =
        "CurrentDataProvider | Could not write the frozen copy '{0}' of {1}.";

    // Freezes at start-up: the frozen copy as it is, else the default resource, written at
    // once as the frozen copy. No versions are compared here.
    explicit CurrentDataProvider(const PathData& pathData)
        : _persistentFilePath(pathData.PersistentFilePath() + "x"),
          _resourcesFilePath(pathData.ResourcesFilePath()),
          _initializerPersistentFilePath(pathData.PersistentFilePath()) {
        if (!pathData.HasPlainPersistentFileName()) {
            // A name leading out of the data folder is never read or written.
            engine::Debug::LogError(fmt::format(
                "CurrentDataProvider | The cache file name '{0}' of {1} is not a plain file "
                "name; only the default resource is used.",
                pathData.PersistentFileName(), TypeName()));
            _persistentFilePath.clear();
            _initializerPersistentFilePath.clear();
        }
        _currentData = LoadFromPersistentX();
        if (_currentData) return;
        _currentData = LoadFromResources();
        if (_currentData) {
            SaveToPersistentX(*_currentData);
            return;
        }
        engine::Debug::LogError(fmt::format(kNoResource, _resourcesFilePath, TypeName()));
        _currentData = std::make_shared<T>();
    }
    virtual ~CurrentDataProvider() = default;
    CurrentDataProvider(const CurrentDataProvider&) = delete;
    CurrentDataProvider& operator=(const CurrentDataProvider&) = delete;

    T& GetCurrentData() const { return *_currentData; }

    // Adopts the highest version among cache, frozen copy and default resource; on equal
    // versions the cache beats the frozen copy, which beats the resource. A winner other than
    // the frozen copy becomes the current data and the new frozen copy.
    void SaveToJson() {
        auto cache = LoadFromPersistent();
        auto frozen = LoadFromPersistentX();
        auto resource = LoadFromResources();
        std::shared_ptr<T>* winner = nullptr;
        for (auto* candidate : {&cache, &frozen, &resource}) {
            if (!*candidate) continue;
            if (!winner || (*candidate)->Version() > (*winner)->Version()) winner = candidate;
        }
        if (!winner || winner == &frozen) return;
        _currentData = std::move(*winner);
        SaveToPersistentX(*_currentData);
    }

    // Writes the record as the frozen copy (atomically: a crash leaves the old or the new).
    void SaveToPersistentX(T& currentData) {
        if (_persistentFilePath.empty()) return;
        std::string text;
        try {
            text = json::Serialize(currentData);
        } catch (const std::exception& e) {
            engine::Debug::LogError(fmt::format(kWriteFailed, _persistentFilePath, TypeName()) +
                                    " " + e.what());
            return;
        }
        if (!File::ReplaceAtomically(_persistentFilePath, text))
            engine::Debug::LogError(fmt::format(kWriteFailed, _persistentFilePath, TypeName()));
    }

    // The frozen copy, the cache file and the default resource, each parsed and checked; null
    // when absent, unparsable or refused.
    std::shared_ptr<T> LoadFromPersistentX() const {
        return ReadFile(_persistentFilePath, OfferConfigSource::FrozenCopy);
    }
    std::shared_ptr<T> LoadFromPersistent() const {
        return ReadFile(_initializerPersistentFilePath, OfferConfigSource::Cache);
    }
    std::shared_ptr<T> LoadFromResources() const {
        auto text = engine::Resources::LoadText(_resourcesFilePath);
        if (!text) return nullptr;
        return ParseChecked(*text, OfferConfigSource::Resource, _resourcesFilePath);
    }

    // A configuration text as the record, or null when it is not a document of the record
    // (a date range that starts after it ends fails the whole document).
    static std::shared_ptr<T> ParseRecord(std::string_view text) {
        auto parsed = json::Parse(text);
        if (!parsed || !parsed.Value().is_object()) return nullptr;
        auto record = std::make_shared<T>();
        try {
            if (!json::FromJson(parsed.Value(), *record)) return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
        return record;
    }

    static const std::string& TypeName() { return di::TypeName<T>(); }

  protected:
    std::string _persistentFilePath;
    std::string _resourcesFilePath;
    std::string _initializerPersistentFilePath;
    std::shared_ptr<T> _currentData;

  private:
    std::shared_ptr<T> ReadFile(const std::string& path, OfferConfigSource source) const {
        if (path.empty() || !File::Exists(path)) return nullptr;
        auto text = File::ReadAllText(path);
        if (!text) return nullptr;
        return ParseChecked(*text, source, path);
    }

    std::shared_ptr<T> ParseChecked(std::string_view text, OfferConfigSource source,
                                    const std::string& where) const {
        auto record = ParseRecord(text);
        if (!record) return nullptr;
        if constexpr (HasConfigurationCheck<T>) {
            std::optional<std::string> problem = record->ConfigurationProblem();
            if (problem) {
                engine::Debug::LogWarning(fmt::format(kRefused, OfferConfigSourceName(source),
                                                      TypeName(), where, *problem));
                return nullptr;
            }
        }
        return record;
    }
};

}  // namespace pev
