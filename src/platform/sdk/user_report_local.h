#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/sdk/local_service.h"
#include "platform/sdk/user_report.h"

namespace pev::net {
struct HttpResponse;
}

namespace pev::sdk {

class UserReportHttpTransport;

// How the local service answers; each is also a key of its settings ("sdk/user_report").
struct UserReportControls {
    // A send ends in failure and stores nothing.
    bool sendFails = false;
    // From SendUserReport to its result; the progress steps are spread over it.
    double sendDelaySeconds = 1;
    // How many progress values a send reports before its result (the last is 1).
    int progressSteps = 4;
    // A send never answers: no progress, no result.
    bool sendHangs = false;
    // The configuration's defaults (GetConfiguration). A non-empty `endpoint` sends over HTTP
    // to that service instead of the local store; the controls above are then not used.
    std::string projectIdentifier;
    std::string endpoint;
    double uploadTimeoutSeconds = 60;
};

// The desktop stand-in for the user-report service. It keeps each sent report in the data
// folder under "sdk/user_reports/<n>/" (n = 1, 2, ..., the first free number): "report.json"
// and each attachment's bytes under its file name beside it. A report is stored whole or not
// at all. With an `endpoint` in its controls it sends to that service over HTTP instead
// (UserReportHttpTransport), with the upload's progress. Calls and callbacks are recorded
// ("sdk/user_report.jsonl") without the reports' contents, and nothing a report holds is logged.
class LocalUserReportService : public IUserReportService, public LocalService {
  public:
    static constexpr const char* kReportFile = "report.json";

    LocalUserReportService();
    explicit LocalUserReportService(UserReportControls controls);
    ~LocalUserReportService();

    UserReportControls& Controls() { return controls_; }
    static UserReportControls ControlsFromSettings();

    UserReportingClientConfiguration GetConfiguration() const override;
    void Ping() override;
    void CreateUserReport(ReportCallback callback) override;
    void SendUserReport(UserReport report, ProgressCallback progress,
                        ResultCallback result) override;
    void Update() override;

    // The folder of the stored reports ("<data>/sdk/user_reports").
    static std::string ReportsFolder();

  private:
    struct Send;

    // Queues an answer for the next Update(), `seconds` from now (LocalService::Later).
    void Answer(double seconds, std::function<void()> answer);
    void StepLocally(std::shared_ptr<Send> send, int step);
    void FinishLocally(std::shared_ptr<Send> send);
    void SendOverHttp(std::shared_ptr<Send> send);
    void FinishUpload(std::shared_ptr<Send> send, const net::HttpResponse& response);
    void ReportUploadProgress();
    // The transport of the endpoint in the controls; null when the endpoint is refused.
    UserReportHttpTransport* Transport();

    UserReportControls controls_;
    std::deque<std::function<void()>> due_;
    // Sends over HTTP whose progress Update() reports.
    std::vector<std::shared_ptr<Send>> uploads_;
    std::string transportEndpoint_;  // what `http_` was made for, refused or not
    // Last, so that it goes first: its end drops the answers of transfers still running.
    std::unique_ptr<UserReportHttpTransport> http_;
};

// The report as "report.json" holds it; `withData` adds each attachment's bytes in Base64
// under "data" (the HTTP body).
nlohmann::ordered_json UserReportToJson(const UserReport& report, bool withData);

// Writes a report into "<folder>/<n>/" as the local service stores it; the folder's name
// relative to `folder` ("1", "2", ...), or the reason it could not be stored (which names no
// part of the report's contents).
Result<std::string> StoreUserReport(const std::string& folder, const UserReport& report);

}  // namespace pev::sdk
