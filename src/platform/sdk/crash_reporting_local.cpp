/*
 * Keeps crash reports and user metadata in memory and mirrors them to two files beside each other.
 * Logged exceptions and direct calls both go through ReportException, which first writes any
 * held-back metadata, then appends one JSON line to the report file. The first append to a path
 * scans that file, so the line and byte counters match what is on disk before they grow. When a
 * counter passes its cap, the file is rewritten with its newest lines. Failed writes are logged as
 * plain errors, which the log subscription ignores.
 */
#include "platform/sdk/crash_reporting_local.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/base/date_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/stack_trace.h"

namespace pev::sdk {
namespace {

// Invalid UTF-8 in a message must not lose the report: it is replaced, not thrown on.
std::string Dump(const nlohmann::json& doc) {
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Cuts by bytes: 32769 bytes become the first 32768 plus "...", 32771 in all. The cut can split a
// multi-byte character; Dump then replaces the broken tail instead of throwing.
std::string Cut(const std::string& text) {
    if (text.size() <= LocalCrashReporting::kMaxFieldBytes) return text;
    return text.substr(0, LocalCrashReporting::kMaxFieldBytes) + "...";
}

// Splits at '\n' and skips empty lines, so "a\n\nb" gives "a" and "b". A last line without a
// newline still counts.
std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A bare file name has no folder to create, which counts as success.
bool EnsureFolderOf(const std::string& path) {
    const std::string folder = Path::GetDirectoryName(path);
    return folder.empty() || Directory::Create(folder);
}

}  // namespace

LocalCrashReporting::LocalCrashReporting(std::string filePath, bool captureLoggedExceptions)
    : filePath_(std::move(filePath)) {
    // Subscribed even when logged exceptions are not captured: direct calls can hold back metadata
    // too.
    quitSubscription_ = engine::Application::quitting().Subscribe([this] { FlushMetadata(); });
    if (!captureLoggedExceptions) return;
    logSubscription_ = engine::Debug::LogMessageReceived().Subscribe(
        [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            // Errors and warnings must pass by here, since this class logs its own write failures
            // as errors.
            if (type != engine::LogType::Exception) return;
            try {
                ReportException(kLoggedExceptionType, message, stackTrace);
            } catch (const CrashReportingException&) {
                // An unreachable service loses the report; the game does not hear of it.
            }
        });
}

LocalCrashReporting::~LocalCrashReporting() = default;

// The data folder is asked for at each call, so the path can change during a run; AppendReport
// compares it with scannedPath_ for that reason.
std::string LocalCrashReporting::FilePath() const {
    if (!filePath_.empty()) return filePath_;
    return Path::Combine(engine::Application::persistentDataPath(), kFileName);
}

void LocalCrashReporting::ThrowIfFailing() const {
    if (!failure_.empty()) throw CrashReportingException(failure_);
}

// With the default name, "crash_reports.jsonl" gives "crash_reports_metadata.json" in the same
// folder.
std::string LocalCrashReporting::MetadataFilePath() const {
    const std::string reports = FilePath();
    return Path::Combine(Path::GetDirectoryName(reports),
                         Path::GetFileNameWithoutExtension(reports) + kMetadataSuffix);
}

// A refused call leaves no trace, as the check comes before the record. A repeated equal value is
// recorded as a call but does not mark the metadata as changed.
void LocalCrashReporting::SetUserMetadata(const std::string& key, const std::string& value) {
    ThrowIfFailing();
    metadataCalls_.emplace_back(key, value);
    const auto [it, added] = metadata_.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        metadataDirty_ = true;
    }
    // Tests the flag rather than this call's change, so a call with an old value can still write
    // an earlier one. With a write at 0 s, a change at 0.4 s waits, and any accepted call at 1.2 s
    // writes it.
    if (metadataDirty_ &&
        std::chrono::steady_clock::now() - lastMetadataWrite_ >= kMetadataWritePause)
        WriteMetadata();
}

void LocalCrashReporting::ReportException(const std::string& type, const std::string& message,
                                          const std::string& stackTrace) {
    ThrowIfFailing();
    // Ignores the pause, so the metadata file is brought up to date before the report is added.
    WriteMetadataIfDirty();
    // Logged traces come as raw addresses; a report is read by people.
    std::string trace = engine::SymbolizeStackTrace(stackTrace);
    // The copy in memory keeps the full texts; the cut applies to the file only.
    reports_.push_back({type, message, trace, metadata_});
    AppendReport({{"event", "exception"},
                  {"time", RoundtripText(DeviceClock::UtcNow())},
                  {"type", Cut(type)},
                  {"message", Cut(message)},
                  {"stackTrace", Cut(trace)},
                  {"metadata", metadata_}});
}

// Replaced through a rename, so a reader never sees half a file. Not synced to disk: it
// changes at every level, and each report carries the metadata it was made with anyway.
void LocalCrashReporting::WriteMetadata() {
    // Cleared before the attempt: a write that fails is logged and not tried again until a value
    // changes.
    metadataDirty_ = false;
    lastMetadataWrite_ = std::chrono::steady_clock::now();
    const std::string path = MetadataFilePath();
    const std::string temp = path + ".tmp";
    const nlohmann::json doc{{"time", RoundtripText(DeviceClock::UtcNow())},
                             {"metadata", metadata_}};
    if (!EnsureFolderOf(path) || !File::WriteAllText(temp, Dump(doc)) || !File::Move(temp, path)) {
        // An error line, not an exception one, so the failure cannot report itself again.
        engine::Debug::LogError(
            fmt::format("LocalCrashReporting | Could not write '{}': {}", path, File::LastError()));
    }
}

// Recounts the file from nothing. The path is noted before reading, so a file that does not exist
// yet counts as scanned, with both counters at zero.
void LocalCrashReporting::ScanReports(const std::string& path) {
    scannedPath_ = path;
    reportLines_ = 0;
    reportBytes_ = 0;
    const auto text = File::ReadAllText(path);
    if (!text) return;
    std::vector<std::string> lines;
    bool dropped = false;
    for (std::string& line : NonEmptyLines(*text)) {
        // Parsing does not throw here. A line that is not valid JSON is kept, because only objects
        // whose event is "metadata" are dropped.
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.value("event", "") == "metadata") {
            dropped = true;
            continue;
        }
        lines.push_back(std::move(line));
    }
    reportLines_ = lines.size();
    // This size still includes dropped lines; the rewrite that follows a drop sets the exact
    // figure.
    reportBytes_ = text->size();
    if (dropped || reportLines_ > kMaxReports || reportBytes_ > kMaxReportBytes)
        RewriteReports(path, std::move(lines));
}

// Walks back from the newest line until 900 lines or 943718 bytes would be passed, then writes the
// kept ones in their old order. After a trim to 900 short lines, 100 more fit, and the 101st
// append trims again.
void LocalCrashReporting::RewriteReports(const std::string& path, std::vector<std::string> lines) {
    constexpr std::size_t kKeepLines = kMaxReports * 9 / 10;
    constexpr std::size_t kKeepBytes = kMaxReportBytes * 9 / 10;
    std::size_t first = lines.size();
    std::size_t bytes = 0;
    while (first > 0 && lines.size() - first < kKeepLines &&
           bytes + lines[first - 1].size() + 1 <= kKeepBytes) {
        // The extra byte is the newline each line gets back below.
        bytes += lines[--first].size() + 1;
    }
    std::string kept;
    kept.reserve(bytes);
    for (std::size_t i = first; i < lines.size(); ++i) kept.append(lines[i]).push_back('\n');
    if (!File::ReplaceAtomically(path, kept)) {
        engine::Debug::LogError(
            fmt::format("LocalCrashReporting | Could not trim '{}': {}", path, File::LastError()));
        // The counters stay above the cap, so the next append tries the trim again.
        return;
    }
    reportLines_ = lines.size() - first;
    reportBytes_ = kept.size();
}

void LocalCrashReporting::AppendReport(const nlohmann::json& report) {
    const std::string path = FilePath();
    // Must come before the append; otherwise the scan would count the new line and the increments
    // below would count it twice.
    if (path != scannedPath_) ScanReports(path);
    const std::string line = Dump(report);
    bool written = EnsureFolderOf(path);
    if (written) {
        // Binary mode keeps '\n' as one byte on each platform, which the byte count below relies
        // on.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (out) out << line << '\n';
        written = static_cast<bool>(out);
    }
    if (!written) {
        // An error line, not an exception one, so the failure cannot report itself again.
        engine::Debug::LogError(fmt::format("LocalCrashReporting | Could not write '{}': {}", path,
                                            std::strerror(errno)));
        return;
    }
    ++reportLines_;
    reportBytes_ += line.size() + 1;
    if (reportLines_ > kMaxReports || reportBytes_ > kMaxReportBytes) {
        // The lines are not held in memory, so a trim reads them back from the file.
        const auto text = File::ReadAllText(path);
        if (text) RewriteReports(path, NonEmptyLines(*text));
    }
}

}  // namespace pev::sdk
