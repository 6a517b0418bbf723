#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/base/write_retry.h"

namespace pev::engine {

// The key-value preferences store: ints, floats and strings by key, kept in one JSON file in
// the data folder. Changes stay in memory until Save(); the frame loop saves a dirty store
// at the end of the frame and at quit, so a change is on disk within a frame.
class PreferencesStore {
  public:
    // A file above this size is not a store the game wrote: it is kept aside as unreadable.
    static constexpr std::uint64_t kMaxFileBytes = 8 * 1024 * 1024;

    explicit PreferencesStore(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store atomically; false when the write failed, in which case the store
    // stays dirty. A run of failures logs one error, and one line when a write works again.
    bool Save();
    // Save() when dirty, but after a failure only once its retry pause is over (the frame
    // loop calls this every frame).
    bool SaveIfDirty();
    bool Dirty() const { return dirty_; }
    // True when an unreadable file could not be kept aside: the store is never written.
    bool MemoryOnly() const { return memoryOnly_; }
    const std::string& FilePath() const { return path_; }

  private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void KeepUnreadableFile(const std::string& reason);
    std::string SerializeValues() const;
    void SkipOutOfRange(const std::string& key, const std::string& text);
    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
    bool memoryOnly_ = false;
    WriteRetry retry_;
};

// Static facade over the app's store, opened by the app (or a test) for its data folder.
class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    static void Open(const std::string& dataFolder);
    static void Close();
    static PreferencesStore& Store();
    static bool IsOpen();

    static int GetInt(const std::string& key, int d = 0) { return Store().GetInt(key, d); }
    static float GetFloat(const std::string& key, float d = 0.0f) {
        return Store().GetFloat(key, d);
    }
    static std::string GetString(const std::string& key, const std::string& d = {}) {
        return Store().GetString(key, d);
    }
    static void SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
    static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
    static void SetString(const std::string& key, const std::string& v) {
        Store().SetString(key, v);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace pev::engine
