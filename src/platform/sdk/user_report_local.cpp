/*
 * Answers the report service's calls on the desktop, keeping reports in numbered folders or
 * uploading them when an endpoint is set. Results and local progress wait in due_ until Update()
 * runs them, so a callback does not come inside the call that caused it. A local send goes through
 * StepLocally to FinishLocally, which stores the report with StoreUserReport. An HTTP send stays
 * in uploads_, where Update() polls its progress, until FinishUpload takes it out and queues its
 * result. A shared Send carries the report and its callbacks along either way.
 */
#include "platform/sdk/user_report_local.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/base/base64.h"
#include "platform/base/file_system.h"
#include "platform/base/guid.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/net/http_client.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/user_report_http.h"

namespace pev::sdk {
namespace {

constexpr const char* kUserReportLog = "LocalUserReportService | ";
// A report is written here first and renamed to its number once complete.
constexpr const char* kUserReportIncoming = ".incoming-";

nlohmann::ordered_json UserReportNamedValues(const std::vector<UserReportNamedValue>& values) {
    // Starting from array() makes an empty list "[]" and not "null". A list of name and value
    // pairs also keeps the order and repeated names, which an object keyed by name would not.
    auto list = nlohmann::ordered_json::array();
    for (const auto& v : values) list.push_back({{"name", v.name}, {"value", v.value}});
    return list;
}

std::string UserReportOperatingSystem() {
    // A system name "Linux" and a release "6.1.0" give "Linux 6.1.0".
    utsname name{};
    if (::uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::vector<UserReportNamedValue> UserReportDeviceMetadata() {
    using engine::Application;
    return {
        {IUserReportService::kPlatformMetadata, Application::PlatformName(Application::platform())},
        {IUserReportService::kVersionMetadata, Application::version()},
        {"Identifier", Application::identifier()},
        {"OperatingSystem", UserReportOperatingSystem()}};
}

// Why an attachment cannot be kept under its file name; empty when it can. The message names
// the attachment by its place, not by anything it holds.
std::string UserReportAttachmentProblem(const UserReport& report) {
    // The report's own file name is taken from the start, so an attachment called "report.json"
    // counts as a duplicate and cannot overwrite it.
    std::set<std::string> names{LocalUserReportService::kReportFile};
    for (std::size_t i = 0; i < report.attachments.size(); ++i) {
        const std::string& name = report.attachments[i].fileName;
        // The insert both tests and records the name: with two attachments named "log.txt" the
        // second fails, as "attachment 2".
        if (!Path::IsPlainFileName(name) || name.front() == '.' || !names.insert(name).second)
            return "attachment " + std::to_string(i + 1) +
                   " has a file name that cannot be stored (not a plain, unique file name)";
    }
    return {};
}

// Removes what an earlier store left behind when it ended before its rename. It must run before
// the current store makes its own incoming folder, which has the same prefix and would be deleted
// too.
void SweepIncomingUserReports(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, a folder that cannot be opened gives an empty walk and a failed removal
    // is passed over, so neither stops the new report.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(kUserReportIncoming, 0) == 0)
            fs::remove_all(entry.path(), ec);
    }
}

// The first free number, claimed by renaming the complete report's folder to it.
Result<std::string> ClaimUserReportNumber(const std::string& incoming, const std::string& folder) {
    // Gaps are filled: with "1" and "3" present the report becomes "2".
    for (int n = 1;; ++n) {
        const std::string name = std::to_string(n);
        const std::string target = Path::Combine(folder, name);
        std::error_code ec;
        // The rename alone is not enough of a test, as it may replace an empty folder that already
        // has this number.
        const bool taken = std::filesystem::exists(target, ec);
        if (ec) return pev::Fail("'" + target + "' cannot be looked at: " + ec.message());
        if (taken) continue;
        if (::rename(incoming.c_str(), target.c_str()) == 0) return name;
        // These two errors mean that the number was taken after the check, so the next one is
        // tried. Another error would likely come back for every number, so it ends the search.
        if (errno != EEXIST && errno != ENOTEMPTY)
            return pev::Fail("'" + incoming + "' cannot be renamed to '" + target +
                             "': " + std::strerror(errno));
    }
}

}  // namespace

nlohmann::ordered_json UserReportToJson(const UserReport& report, bool withData) {
    auto attachments = nlohmann::ordered_json::array();
    for (const auto& a : report.attachments) {
        nlohmann::ordered_json item = {{"title", a.title},
                                       {"fileName", a.fileName},
                                       {"contentType", a.contentType},
                                       {"size", a.data.size()}};
        // JSON strings hold text, so raw bytes need Base64. "size" is written either way and
        // counts the bytes before encoding.
        if (withData) item["data"] = base64::Encode(a.data);
        attachments.push_back(std::move(item));
    }
    return {{"metadata", UserReportNamedValues(report.deviceMetadata)},
            {"projectIdentifier", report.projectIdentifier},
            {"summary", report.summary},
            {"fields", UserReportNamedValues(report.fields)},
            {"dimensions", UserReportNamedValues(report.dimensions)},
            {"attachments", std::move(attachments)}};
}

// The names are checked before the disk is touched. The report is then built in an incoming
// folder, and the rename in ClaimUserReportNumber makes it visible under its number in one step.
Result<std::string> StoreUserReport(const std::string& folder, const UserReport& report) {
    if (auto problem = UserReportAttachmentProblem(report); !problem.empty())
        return pev::Fail(problem);
    if (!Directory::Create(folder)) return pev::Fail(File::LastError());
    SweepIncomingUserReports(folder);
    const std::string incoming =
        Path::Combine(folder, kUserReportIncoming + Guid::NewGuid().ToStringN());
    if (!Directory::Create(incoming)) return pev::Fail(File::LastError());

    // Player texts may hold broken UTF-8; they are kept with replacement characters.
    const std::string json = UserReportToJson(report, false)
                                 .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // Holds the first failure: the loop below stops on it, and no number is claimed.
    Result<void> written = Ok();
    if (!File::ReplaceAtomically(Path::Combine(incoming, LocalUserReportService::kReportFile),
                                 json))
        written = pev::Fail("its report file cannot be written: " + File::LastError());
    for (std::size_t i = 0; written && i < report.attachments.size(); ++i) {
        const auto& a = report.attachments[i];
        const std::string_view bytes(reinterpret_cast<const char*>(a.data.data()), a.data.size());
        if (!File::ReplaceAtomically(Path::Combine(incoming, a.fileName), bytes))
            written = pev::Fail("attachment " + std::to_string(i + 1) + " cannot be written");
    }
    Result<std::string> claimed =
        written ? ClaimUserReportNumber(incoming, folder) : Failure{written.Error()};
    // Removes the half-written folder, or the complete one that got no number. After a successful
    // claim nothing is left under this name.
    if (!claimed) Directory::DeleteRecursive(incoming);
    return claimed;
}

// The state of one send, shared by its timed steps, uploads_ and the queued answers. The result
// callback receives the report by move, so nothing may read it after that.
struct LocalUserReportService::Send {
    UserReport report;
    ProgressCallback progress;
    ResultCallback result;
    // Over HTTP: the upload, and the progress already reported.
    std::shared_ptr<net::HttpOperation> operation;
    // Keeps the reported values rising and tells the end of the upload whether 1 is still owed.
    float reported = 0;
};

UserReportControls LocalUserReportService::ControlsFromSettings() {
    const ServiceSettings settings(files::kUserReport);
    UserReportControls c;
    settings.Read("sendFails", c.sendFails);
    settings.Read("sendDelaySeconds", c.sendDelaySeconds);
    settings.Read("progressSteps", c.progressSteps);
    settings.Read("sendHangs", c.sendHangs);
    settings.Read("projectIdentifier", c.projectIdentifier);
    settings.Read("endpoint", c.endpoint);
    settings.Read("uploadTimeoutSeconds", c.uploadTimeoutSeconds);
    // StepLocally divides by this number.
    if (c.progressSteps < 1) {
        settings.Warn("progressSteps", "is below 1: 1 is used");
        c.progressSteps = 1;
    }
    return c;
}

LocalUserReportService::LocalUserReportService() : LocalUserReportService(ControlsFromSettings()) {}

LocalUserReportService::LocalUserReportService(UserReportControls controls)
    : LocalService(files::kUserReportRecord), controls_(std::move(controls)) {}

LocalUserReportService::~LocalUserReportService() = default;

std::string LocalUserReportService::ReportsFolder() {
    return Path::Combine(engine::Application::persistentDataPath(), files::kUserReports);
}

UserReportingClientConfiguration LocalUserReportService::GetConfiguration() const {
    // Filled by position, so the order must match the fields of UserReportingClientConfiguration.
    return {controls_.projectIdentifier, controls_.endpoint, controls_.uploadTimeoutSeconds};
}

void LocalUserReportService::Answer(double seconds, std::function<void()> answer) {
    // Later only moves the answer into due_ when its time comes; Update() runs it. That holds for
    // 0 seconds too. The lambda is mutable so that the answer can be moved out, which makes it
    // good for one run.
    Later(seconds,
          [this, answer = std::move(answer)]() mutable { due_.push_back(std::move(answer)); });
}

void LocalUserReportService::Update() {
    // Progress goes out before the queue is emptied, so a result waiting there comes after it.
    if (!uploads_.empty()) ReportUploadProgress();
    // One at a time, so that a callback that throws leaves the rest for the next frame.
    while (!due_.empty()) {
        // Taken out of the queue before it runs: the callback may add answers to due_, and one
        // that throws must not run again.
        auto answer = std::move(due_.front());
        due_.pop_front();
        answer();
    }
}

void LocalUserReportService::Ping() {
    record_.Call("Ping", {{"projectIdentifier", controls_.projectIdentifier}});
    if (controls_.endpoint.empty()) return;
    if (controls_.projectIdentifier.empty()) {
        engine::Debug::LogWarning(std::string(kUserReportLog) +
                                  "no project identifier: the ping is not sent");
        return;
    }
    if (auto* transport = Transport())
        transport->Ping(controls_.projectIdentifier, controls_.uploadTimeoutSeconds);
}

void LocalUserReportService::CreateUserReport(ReportCallback callback) {
    record_.Call("CreateUserReport");
    // The metadata and the project identifier are read when the answer runs, not when the call is
    // made, so a change to the controls in between shows in the report.
    Answer(0, [this, callback = std::move(callback)] {
        UserReport report;
        report.deviceMetadata = UserReportDeviceMetadata();
        report.projectIdentifier = controls_.projectIdentifier;
        record_.Callback("OnUserReportCreated");
        if (callback) callback(std::move(report));
    });
}

void LocalUserReportService::SendUserReport(UserReport report, ProgressCallback progress,
                                            ResultCallback result) {
    // The counts are taken before the report is moved into the send. Only sizes are recorded, none
    // of the player's texts.
    std::size_t bytes = 0;
    for (const auto& a : report.attachments) bytes += a.data.size();
    record_.Call("SendUserReport", {{"fields", report.fields.size()},
                                    {"dimensions", report.dimensions.size()},
                                    {"attachments", report.attachments.size()},
                                    {"attachmentBytes", bytes}});
    auto send = std::make_shared<Send>();
    send->report = std::move(report);
    send->progress = std::move(progress);
    send->result = std::move(result);
    if (!controls_.endpoint.empty()) {
        SendOverHttp(std::move(send));
        return;
    }
    // Returning here drops the send together with its callbacks, so neither is ever called.
    if (controls_.sendHangs) {
        engine::Debug::Log(std::string(kUserReportLog) +
                           "the send hangs (sendHangs): it never answers");
        return;
    }
    StepLocally(std::move(send), 1);
}

void LocalUserReportService::StepLocally(std::shared_ptr<Send> send, int step) {
    // The lower bound is repeated here because controls passed to the constructor or changed
    // through Controls() do not go through ControlsFromSettings.
    const int steps = std::max(1, controls_.progressSteps);
    // A delay of 1 second in 4 steps waits 0.25 seconds a step and reports 0.25, 0.5, 0.75 and 1.
    // A negative delay counts as 0.
    const double wait = std::max(0.0, controls_.sendDelaySeconds) / steps;
    Later(wait, [this, send = std::move(send), step, steps] {
        const float progress = static_cast<float>(step) / static_cast<float>(steps);
        due_.push_back([send, progress] {
            if (send->progress) send->progress(progress);
        });
        // The progress is already in due_ at this point, so the final 1 is delivered before the
        // result that FinishLocally adds.
        if (step < steps) {
            StepLocally(send, step + 1);
        } else {
            FinishLocally(send);
        }
    });
}

// The report is stored now, when the last step is due; only the news of it waits for Update().
void LocalUserReportService::FinishLocally(std::shared_ptr<Send> send) {
    bool success = false;
    std::string stored;
    if (controls_.sendFails) {
        engine::Debug::Log(std::string(kUserReportLog) +
                           "the send fails (sendFails): nothing is stored");
    } else if (auto claimed = StoreUserReport(ReportsFolder(), send->report)) {
        success = true;
        stored = std::string(files::kUserReports) + "/" + claimed.Value();
        engine::Debug::Log(std::string(kUserReportLog) + "report stored in '" + stored + "'");
    } else {
        engine::Debug::LogError(std::string(kUserReportLog) + "the report cannot be stored in '" +
                                ReportsFolder() + "': " + claimed.Error());
    }
    due_.push_back([this, send, success, stored] {
        record_.Callback("OnUserReportSent", {{"success", success}, {"folder", stored}});
        // The report goes back on failure as well, so the caller still has it to send again.
        if (send->result) send->result(success, std::move(send->report));
    });
}

UserReportHttpTransport* LocalUserReportService::Transport() {
    // The controls can change while the service lives, so the transport is made anew when the
    // endpoint differs. A refused endpoint is remembered too: its error is logged once, and later
    // calls get null.
    if (transportEndpoint_ == controls_.endpoint) return http_.get();
    transportEndpoint_ = controls_.endpoint;
    http_.reset();
    auto made = UserReportHttpTransport::Make(controls_.endpoint);
    if (!made) {
        engine::Debug::LogError(std::string(kUserReportLog) + made.Error());
        return nullptr;
    }
    http_ = std::move(made).Value();
    return http_.get();
}

void LocalUserReportService::SendOverHttp(std::shared_ptr<Send> send) {
    auto* transport = Transport();
    if (!transport || send->report.projectIdentifier.empty()) {
        engine::Debug::LogError(
            std::string(kUserReportLog) + "the report is not sent: " +
            (transport ? "it has no project identifier" : "the endpoint is refused"));
        // Even an immediate refusal goes through the queue, as results may not come inside
        // SendUserReport.
        Answer(0, [this, send] {
            record_.Callback("OnUserReportSent", {{"success", false}});
            if (send->result) send->result(false, std::move(send->report));
        });
        return;
    }
    // This entry keeps the send alive while it uploads. The completion holds it only weakly and
    // would find nothing without it, and the result would be lost.
    uploads_.push_back(send);
    // Weakly: the operation holds its completion, and the send holds the operation.
    std::weak_ptr<Send> weak = send;
    send->operation = transport->Send(send->report, controls_.uploadTimeoutSeconds,
                                      [this, weak](const net::HttpResponse& response) {
                                          if (auto live = weak.lock()) FinishUpload(live, response);
                                      });
}

void LocalUserReportService::ReportUploadProgress() {
    // A copy: a progress callback may start another send.
    const auto uploads = uploads_;
    for (const auto& send : uploads) {
        // A finished upload reads 1 whatever its outcome; its end reports the rest.
        if (!send->operation || send->operation->isDone()) continue;
        const float progress = send->operation->uploadProgress();
        // Only a higher value is passed on: polls of 0.4, 0.4 and 0.7 report 0.4 and 0.7. A poll
        // of 0 reports nothing.
        if (progress <= send->reported) continue;
        send->reported = progress;
        if (send->progress) send->progress(progress);
    }
}

void LocalUserReportService::FinishUpload(std::shared_ptr<Send> send,
                                          const net::HttpResponse& response) {
    // Ends the polling of this send. The parameter is a shared pointer by value, so the send
    // outlives its removal from the list.
    std::erase(uploads_, send);
    send->operation.reset();
    const bool success = response.Succeeded();
    // The status line or the network's error: the service's answer body may echo the report.
    if (success) {
        engine::Debug::Log(std::string(kUserReportLog) + "report sent to '" + controls_.endpoint +
                           "'");
    } else {
        engine::Debug::LogWarning(std::string(kUserReportLog) + "the report was not sent (" +
                                  net::ToString(response.result) + "): " + response.error);
    }
    // The status code is copied because the response is only a reference, while the answer runs
    // later, from Update().
    due_.push_back([this, send, success, code = response.responseCode] {
        // The last poll may have seen less than the whole: a successful upload last seen at 0.8
        // reports 1 before its result, a failed one stays at 0.8.
        if (success && send->reported < 1 && send->progress) send->progress(1);
        record_.Callback("OnUserReportSent", {{"success", success}, {"status", code}});
        if (send->result) send->result(success, std::move(send->report));
    });
}

}  // namespace pev::sdk
