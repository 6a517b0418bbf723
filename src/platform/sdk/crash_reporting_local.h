#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/event.h"
#include "platform/sdk/crash_reporting.h"

namespace pev::sdk {

// The local crash-reporting service. It keeps the user metadata in memory and, beside the
// report file, as one small file replaced on change (every level played changes it, so it
// must not grow), at most once per kMetadataWritePause; a change within the pause is
// written by the next call after it, by the next report, at quit or by FlushMetadata (test
// teardown). Never at destruction: the default service lives until static destruction,
// when a failed write could no longer be logged safely.
//   {"time":"<UTC round-trip>","metadata":{"UserLevel":"12",...}}
// Only real reports are appended, one JSON line each, to the report file in the data folder:
//   {"event":"exception","time":"...","type":"...","message":"...","stackTrace":"...",
//    "metadata":{...}}
// The report file keeps the newest reports only (kMaxReports, kMaxReportBytes); metadata
// lines of older versions are dropped from it when it is first touched in a run.
// Like the real service it reports the exceptions the engine logs. It can be told to fail,
// and it records what it was asked. Main thread only.
class LocalCrashReporting : public ICrashReporting {
  public:
    static constexpr const char* kFileName = "crash_reports.jsonl";
    // Beside the report file: its name without extension + this.
    static constexpr const char* kMetadataSuffix = "_metadata.json";
    static constexpr std::size_t kMaxReports = 1000;
    static constexpr std::size_t kMaxReportBytes = 1024 * 1024;
    // A longer message or stack trace is cut, so that one report cannot fill the file.
    static constexpr std::size_t kMaxFieldBytes = 32 * 1024;
    // Each replace costs a flush to disk on the usual file systems.
    static constexpr std::chrono::seconds kMetadataWritePause{1};

    // The type name a report of a logged exception carries: the engine's log holds only the
    // exception's text.
    static constexpr const char* kLoggedExceptionType = "Exception";

    struct Report {
        std::string type;
        std::string message;
        std::string stackTrace;
        std::map<std::string, std::string> metadata;
    };

    // An empty path means kFileName in the app's data folder as it is at each write.
    explicit LocalCrashReporting(std::string filePath = {}, bool captureLoggedExceptions = true);
    ~LocalCrashReporting();
    LocalCrashReporting(const LocalCrashReporting&) = delete;
    LocalCrashReporting& operator=(const LocalCrashReporting&) = delete;

    void SetUserMetadata(const std::string& key, const std::string& value) override;
    std::map<std::string, std::string> UserMetadata() const override { return metadata_; }
    void ReportException(const std::string& type, const std::string& message,
                         const std::string& stackTrace) override;

    // Writes a metadata change the pause held back; quitting calls it.
    void FlushMetadata() { WriteMetadataIfDirty(); }

    // A non-empty text makes every later call throw CrashReportingException with it (a
    // logged exception is then dropped, as an unreachable service would). Empty: works again.
    void SetFailure(std::string failure) { failure_ = std::move(failure); }

    // Every accepted metadata call, in order.
    const std::vector<std::pair<std::string, std::string>>& MetadataCalls() const {
        return metadataCalls_;
    }
    const std::vector<Report>& Reports() const { return reports_; }
    std::string FilePath() const;
    std::string MetadataFilePath() const;

  private:
    void ThrowIfFailing() const;
    void WriteMetadata();
    void WriteMetadataIfDirty() {
        if (metadataDirty_) WriteMetadata();
    }
    void AppendReport(const nlohmann::json& line);
    // Reads the report file the first time this run touches it (or after the data folder
    // moved), and rewrites it when it holds old metadata lines or exceeds the caps.
    void ScanReports(const std::string& path);
    // Keeps the newest lines within nine tenths of the caps, so that a burst of reports
    // does not rewrite the file at every report.
    void RewriteReports(const std::string& path, std::vector<std::string> lines);

    std::string filePath_;
    std::string failure_;
    std::map<std::string, std::string> metadata_;
    std::vector<std::pair<std::string, std::string>> metadataCalls_;
    std::vector<Report> reports_;
    bool metadataDirty_ = false;
    std::chrono::steady_clock::time_point lastMetadataWrite_{};
    std::string scannedPath_;
    std::size_t reportLines_ = 0;
    std::size_t reportBytes_ = 0;
    Subscription logSubscription_;
    Subscription quitSubscription_;
};

}  // namespace pev::sdk
