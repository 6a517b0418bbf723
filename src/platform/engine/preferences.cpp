/*
 * Keeps int, float and string settings by key in memory and mirrors them to one JSON file. A store
 * loads its file on construction; setters and deletes change only the map and raise a dirty flag,
 * and the file is written when a save is asked for. One process-wide store sits behind the static
 * functions, which open it on a data folder, close it with a last save, or create a memory-only
 * one on demand. A store with an empty path touches no file.
 */
#include "platform/engine/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/base/kept_files.h"
#include "platform/engine/debug.h"

namespace pev::engine {
namespace {
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

// A function-local static is built on first use, so it is ready even for callers running during
// static initialisation.
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

// A missing file is a normal first run and leaves the store empty. Loading never sets the dirty
// flag, so reading alone causes no write.
void PreferencesStore::Load() {
    if (path_.empty()) return;
    if (!File::Exists(path_)) return;
    auto text = File::ReadAllText(path_, kMaxFileBytes);
    if (!text) {
        KeepUnreadableFile(File::LastError());
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        KeepUnreadableFile("not a JSON object");
        return;
    }
    // The tables come in name order (float, int, string) and share one map, so a key present in
    // several ends up with the last one's value. Unknown tables and entries of the wrong type are
    // passed over silently.
    for (const auto& [kind, table] : doc.items()) {
        if (!table.is_object()) continue;
        for (const auto& [key, v] : table.items()) {
            if (kind == "int" && v.is_number_integer()) {
                // The parser stores non-negative integers as unsigned, so each signedness is
                // compared in its own type; read as signed, a number above the 64-bit signed
                // maximum would wrap and could pass. For example, 3000000000 takes the unsigned
                // branch, exceeds 2147483647 and is skipped.
                if (v.is_number_unsigned()
                        ? v.get<std::uint64_t>() > kIntMax
                        : (v.get<std::int64_t>() > kIntMax || v.get<std::int64_t>() < kIntMin)) {
                    SkipOutOfRange(key, v.dump());
                    continue;
                }
                // Whole numbers are accepted for floats too, hence the wider test below.
                values_[key] = v.get<int>();
            } else if (kind == "float" && v.is_number()) {
                const double wide = v.get<double>();
                // Checked as a double before narrowing: 1e39 is a valid double but beyond the
                // float range, where the cast would be undefined.
                if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max()) {
                    SkipOutOfRange(key, v.dump());
                    continue;
                }
                values_[key] = static_cast<float>(wide);
            } else if (kind == "string" && v.is_string()) {
                values_[key] = v.get<std::string>();
            }
        }
    }
}

// The key stays absent, so getters return their default; the file keeps the old entry until the
// next successful save rewrites it.
void PreferencesStore::SkipOutOfRange(const std::string& key, const std::string& text) {
    Debug::LogWarning("Preferences | The stored value of \"" + key + "\" (" + text +
                      ") is out of range and is left out: " + path_);
}

// Starts empty rather than refuse to run, but never at the cost of the unreadable bytes:
// kept aside (older bad copies stay), else the store is not written this run.
void PreferencesStore::KeepUnreadableFile(const std::string& reason) {
    auto kept = kept_files::KeepBadCopy(path_);
    if (kept) {
        Debug::LogError("Preferences file is unreadable, starting empty: " + path_ + " (" + reason +
                        "; kept as " + kept->path + ")");
        return;
    }
    memoryOnly_ = true;
    Debug::LogError("Preferences file is unreadable, starting empty: " + path_ + " (" + reason +
                    "); it could not be kept aside (" + kept.Error() +
                    "), so the preferences stay in memory only for this run.");
}

// The getters never convert: after SetInt("a", 1), GetFloat("a", 0.5) returns 0.5, as for a
// missing key.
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

// Setting a key replaces its old value whatever its type was, so a key has one type at a time.
void PreferencesStore::SetInt(const std::string& key, int v) {
    values_[key] = v;
    dirty_ = true;
}
void PreferencesStore::SetFloat(const std::string& key, float v) {
    // JSON has no infinity or NaN; written, it would come back as null and be lost.
    if (!std::isfinite(v)) {
        Debug::LogWarning("Preferences | SetFloat(\"" + key + "\") refuses the value " +
                          std::to_string(v) + ": only finite numbers are stored.");
        return;
    }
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

// True means nothing is left to write; false means the write failed, is disabled, or is waiting
// out the retry pause. Save() itself ignores that pause.
bool PreferencesStore::SaveIfDirty() {
    if (!dirty_) return true;
    if (!retry_.Due()) return false;
    return Save();
}

// {"int": {...}, "float": {...}, "string": {...}}, each table in key order. Written out
// table by table in one pass: filling an ordered JSON object key by key searches it each
// time, which made a store of many keys take seconds at every save.
std::string PreferencesStore::SerializeValues() const {
    std::string tables[3];
    for (const auto& [key, v] : values_) {
        // The variant index picks the table. With a=1, b="x", c=2, the int table becomes
        // "a":1,"c":2, the float table stays empty and the string table gets "b":"x".
        const std::size_t kind = v.index();
        std::string& table = tables[kind];
        if (!table.empty()) table += ',';
        table += nlohmann::json(key).dump();
        table += ':';
        std::visit([&](const auto& value) { table += nlohmann::json(value).dump(); }, v);
    }
    // Reordering the variant's types would file values under the wrong table name, so the build
    // stops instead.
    static_assert(std::is_same_v<std::variant_alternative_t<0, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<1, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<2, Value>, std::string>);
    return "{\"int\":{" + tables[0] + "},\"float\":{" + tables[1] + "},\"string\":{" + tables[2] +
           "}}";
}

bool PreferencesStore::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // The unreadable file is still at this path with no copy elsewhere, so it must not be
    // overwritten. The store stays dirty.
    if (memoryOnly_) return false;
    const std::string text = SerializeValues();
    const std::string folder = Path::GetDirectoryName(path_);
    if (!folder.empty()) Directory::Create(folder);
    if (!File::ReplaceAtomically(path_, text)) {
        // Told once; the store stays dirty and is tried again after a growing pause.
        if (retry_.Failed()) {
            Debug::LogError("Preferences could not be saved: " + File::LastError() +
                            " (kept in memory; retried with a growing pause)");
        }
        return false;
    }
    // Cleared only once the replacement has succeeded, so a failed write leaves the changes
    // pending.
    dirty_ = false;
    if (retry_.Succeeded()) Debug::Log("Preferences | Saved again after failed writes: " + path_);
    return true;
}

// Replaces any current store without copying its values over, so references obtained from Store()
// must not be held across this call or Close().
void Preferences::Open(const std::string& dataFolder) {
    kept_files::SweepStaleTempFiles(dataFolder);
    Current() = std::make_unique<PreferencesStore>(Path::Combine(dataFolder, kFileName));
}

void Preferences::Close() {
    if (Current()) Current()->SaveIfDirty();
    Current().reset();
}

// Also true once Store() has created the memory-only store.
bool Preferences::IsOpen() {
    return Current() != nullptr;
}

PreferencesStore& Preferences::Store() {
    // A store that lives only in memory until the app opens the real one (tools, early start).
    if (!Current()) Current() = std::make_unique<PreferencesStore>(std::string());
    return *Current();
}

}  // namespace pev::engine
