#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pev::sdk {

// One line of a local service's record: a call the game made or a callback the service gave.
struct RecordEntry {
    std::int64_t seq = 0;  // 1, 2, ... in the order of the record
    double time = 0;       // the frame loop's unscaled time, seconds
    std::string kind;      // "call" or "callback"
    std::string name;      // the method's name ("ShowInterstitial", "OnInterstitialHidden")
    nlohmann::json args = nlohmann::json::object();

    // {"seq":n,"time":t,"kind":"call"|"callback","name":"...","args":{...}}
    nlohmann::json ToJson() const;
};

// What a local service was asked and answered, in order: in memory for tests, and as one JSON
// line per entry in a file of the data folder (sdk_files.h; the folder as it is at each
// write). A record's first line starts the file anew, so the file holds one service life (one
// run of the app). A file that cannot be written is one warning; the memory keeps all.
class ServiceRecord {
  public:
    static constexpr const char* kCall = "call";
    static constexpr const char* kCallback = "callback";

    // `relativePath` inside the data folder, "sdk/<name>.jsonl".
    explicit ServiceRecord(std::string relativePath);

    const RecordEntry& Call(std::string name, nlohmann::json args = nlohmann::json::object());
    const RecordEntry& Callback(std::string name, nlohmann::json args = nlohmann::json::object());

    const std::vector<RecordEntry>& Entries() const { return entries_; }
    // The names in order, "call:" or "callback:" before each ("call:LoadInterstitial").
    std::vector<std::string> Sequence() const;
    // Entries of that name (calls and callbacks alike), in order.
    std::vector<RecordEntry> Named(const std::string& name) const;
    int Count(const std::string& name) const;
    // The last entry of that name; null when there is none.
    const RecordEntry* Last(const std::string& name) const;
    void Clear() { entries_.clear(); }

    std::string FilePath() const;

  private:
    const RecordEntry& Add(const char* kind, std::string name, nlohmann::json args);
    void Write(const RecordEntry& entry);

    std::string relativePath_;
    std::vector<RecordEntry> entries_;
    std::int64_t seq_ = 0;
    std::string writtenPath_;  // the file this record started; another path starts anew
    bool warned_ = false;
};

}  // namespace pev::sdk
