#include "platform/engine/preferences.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"

namespace pev::engine {
namespace {
// A stored number beyond a float's range is kept as the nearest float: read as infinity it
// would be written back as null and the key lost on the next load.
float ToFloat(const nlohmann::json& v, const std::string& key) {
    const double d = v.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d >= -kMax && d <= kMax) return static_cast<float>(d);
    Debug::LogWarning("Preferences float " + key + " is out of range, kept as the nearest float");
    return static_cast<float>(std::clamp(d, -kMax, kMax));
}

std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

void PreferencesStore::Load() {
    if (path_.empty()) return;
    if (!File::Exists(path_)) return;
    auto text = File::ReadAllText(path_);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        // Keep the unreadable file for inspection and start empty rather than refuse to run.
        Debug::LogError("Preferences file is unreadable, starting empty: " + path_);
        File::Copy(path_, path_ + ".bad");
        return;
    }
    for (const auto& [kind, table] : doc.items()) {
        if (!table.is_object()) continue;
        for (const auto& [key, v] : table.items()) {
            if (kind == "int" && v.is_number_integer())
                values_[key] = v.get<int>();
            else if (kind == "float" && v.is_number())
                values_[key] = ToFloat(v, key);
            else if (kind == "string" && v.is_string())
                values_[key] = v.get<std::string>();
        }
    }
}

int PreferencesStore::GetInt(const std::string& key, int d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    if (auto p = std::get_if<int>(&it->second)) return *p;
    return d;
}

float PreferencesStore::GetFloat(const std::string& key, float d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    if (auto p = std::get_if<float>(&it->second)) return *p;
    return d;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
    return d;
}

void PreferencesStore::SetInt(const std::string& key, int v) {
    values_[key] = v;
    dirty_ = true;
}
void PreferencesStore::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    dirty_ = true;
}
void PreferencesStore::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    dirty_ = true;
}
bool PreferencesStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void PreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}
void PreferencesStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PreferencesStore::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::ordered_json doc{{"int", nlohmann::ordered_json::object()},
                               {"float", nlohmann::ordered_json::object()},
                               {"string", nlohmann::ordered_json::object()}};
    for (const auto& [key, v] : values_) {
        if (auto i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else if (auto f = std::get_if<float>(&v))
            doc["float"][key] = *f;
        else
            doc["string"][key] = std::get<std::string>(v);
    }
    const std::string folder = Path::GetDirectoryName(path_);
    if (!folder.empty()) Directory::Create(folder);
    if (!File::ReplaceAtomically(path_, doc.dump())) {
        Debug::LogError("Preferences could not be saved: " + File::LastError());
        return false;
    }
    dirty_ = false;
    return true;
}

void Preferences::Open(const std::string& dataFolder) {
    Current() = std::make_unique<PreferencesStore>(Path::Combine(dataFolder, kFileName));
}

void Preferences::Close() {
    if (Current()) Current()->SaveIfDirty();
    Current().reset();
}

bool Preferences::IsOpen() {
    return Current() != nullptr;
}

PreferencesStore& Preferences::Store() {
    // A store that lives only in memory until the app opens the real one (tools, early start).
    if (!Current()) Current() = std::make_unique<PreferencesStore>(std::string());
    return *Current();
}

}  // namespace pev::engine
