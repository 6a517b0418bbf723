/*
 * Keeps a numbered, timed log of calls and callbacks. Both kinds go through Add, which stores the
 * entry in memory first and then has Write put it in the file, so a failed write loses nothing
 * from memory. The lookups scan the entries in memory and do not read the file.
 */
#include "platform/sdk/service_record.h"

#include <fstream>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev::sdk {

nlohmann::json RecordEntry::ToJson() const {
    // The JSON object sorts its keys, so a written line runs args, kind, name, seq, time.
    return {{"seq", seq}, {"time", time}, {"kind", kind}, {"name", name}, {"args", args}};
}

ServiceRecord::ServiceRecord(std::string relativePath) : relativePath_(std::move(relativePath)) {}

std::string ServiceRecord::FilePath() const {
    return Path::Combine(engine::Application::persistentDataPath(), relativePath_);
}

const RecordEntry& ServiceRecord::Call(std::string name, nlohmann::json args) {
    return Add(kCall, std::move(name), std::move(args));
}

const RecordEntry& ServiceRecord::Callback(std::string name, nlohmann::json args) {
    return Add(kCallback, std::move(name), std::move(args));
}

// The returned reference points into entries_, so it holds only until the next Add or Clear.
// Numbering goes on after Clear, as seq_ is not reset.
const RecordEntry& ServiceRecord::Add(const char* kind, std::string name, nlohmann::json args) {
    RecordEntry entry;
    entry.seq = ++seq_;
    entry.time = engine::Time::unscaledTimeAsDouble();
    entry.kind = kind;
    entry.name = std::move(name);
    entry.args = args.is_null() ? nlohmann::json::object() : std::move(args);
    entries_.push_back(std::move(entry));
    Write(entries_.back());
    return entries_.back();
}

void ServiceRecord::Write(const RecordEntry& entry) {
    const std::string path = FilePath();
    // The path is remembered only after a successful write. If the first write fails, the next one
    // still truncates; once one succeeds, later lines for the same path are appended.
    const bool fresh = path != writtenPath_;
    const std::string line =
        entry.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    bool ok = Directory::Create(Path::GetDirectoryName(path));
    if (ok) {
        std::ofstream out(
            path, fresh ? std::ios::trunc | std::ios::binary : std::ios::app | std::ios::binary);
        if (out) out << line << '\n';
        ok = static_cast<bool>(out);
    }
    if (ok) {
        writtenPath_ = path;
        return;
    }
    if (!warned_) {
        warned_ = true;
        engine::Debug::LogWarning("SDK record | '" + path +
                                  "' cannot be written: the record stays in memory only");
    }
}

std::vector<std::string> ServiceRecord::Sequence() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.kind + ":" + e.name);
    return out;
}

std::vector<RecordEntry> ServiceRecord::Named(const std::string& name) const {
    std::vector<RecordEntry> out;
    for (const auto& e : entries_)
        if (e.name == name) out.push_back(e);
    return out;
}

int ServiceRecord::Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.name == name) ++n;
    return n;
}

// Searches from the newest entry back. The pointer is into entries_, so a later Add or Clear can
// leave it dangling.
const RecordEntry* ServiceRecord::Last(const std::string& name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace pev::sdk
