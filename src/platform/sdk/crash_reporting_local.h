#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/event.h"
#include "platform/sdk/crash_reporting.h"

namespace pev::sdk {

// The local crash-reporting service. It keeps the user metadata in memory and appends every
// metadata change and every report as one JSON line to a file in the data folder:
//   {"event":"metadata","time":"<UTC round-trip>","key":"UserLevel","value":"12"}
//   {"event":"exception","time":"...","message":"...","stackTrace":"...","metadata":{...}}
// Like the real service it reports the exceptions the engine logs. It can be told to fail,
// and it records what it was asked. Main thread only.
class LocalCrashReporting : public ICrashReporting {
  public:
    static constexpr const char* kFileName = "crash_reports.jsonl";

    struct Report {
        std::string message;
        std::string stackTrace;
        std::map<std::string, std::string> metadata;
    };

    // An empty path means kFileName in the app's data folder as it is at each write.
    explicit LocalCrashReporting(std::string filePath = {}, bool captureLoggedExceptions = true);
    LocalCrashReporting(const LocalCrashReporting&) = delete;
    LocalCrashReporting& operator=(const LocalCrashReporting&) = delete;

    void SetUserMetadata(const std::string& key, const std::string& value) override;
    std::map<std::string, std::string> UserMetadata() const override { return metadata_; }
    void ReportException(const std::string& message, const std::string& stackTrace) override;

    // A non-empty text makes every later call throw CrashReportingException with it (a
    // logged exception is then dropped, as an unreachable service would). Empty: works again.
    void SetFailure(std::string failure) { failure_ = std::move(failure); }

    // Every accepted metadata call, in order.
    const std::vector<std::pair<std::string, std::string>>& MetadataCalls() const {
        return metadataCalls_;
    }
    const std::vector<Report>& Reports() const { return reports_; }
    std::string FilePath() const;

  private:
    void ThrowIfFailing() const;
    void Append(const nlohmann::json& line) const;

    std::string filePath_;
    std::string failure_;
    std::map<std::string, std::string> metadata_;
    std::vector<std::pair<std::string, std::string>> metadataCalls_;
    std::vector<Report> reports_;
    Subscription logSubscription_;
};

}  // namespace pev::sdk
