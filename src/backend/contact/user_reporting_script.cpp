/*
 * Carries a problem report from creation to its outcome. CreateUserReport asks the service for a
 * report, and OnReportCreated adds the zipped logs and stores it in CurrentUserReport.
 * SubmitUserReport then fills in the texts and sends it, and OnReportSent raises the outcome. The
 * flags isCreatingUserReport and isSubmitting keep a second call from overlapping the first, and
 * answers arrive only while Update keeps pumping the service.
 */
#include "backend/contact/user_reporting_script.h"

#include <exception>
#include <stdexcept>

#include "backend/session/nakama_system.h"
#include "backend/ui/sign_in_buttons.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/logging/session_logger.h"
#include "platform/base/composite_format.h"
#include "platform/base/file_system.h"
#include "platform/content/zip_writer.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui/event_system.h"
#include "startup/version/commit_hash_loader.h"

namespace pev {

namespace {

constexpr const char* kReportingLogPrefix = "UserReportingScript | ";

// Hands back a reference, possibly to `fallback` itself, so the fallback must outlive the result;
// PlatformVersion keeps its own static. A value that is present but empty is returned as it is.
const std::string& MetadataOr(const sdk::UserReport& report, const char* name,
                              const std::string& fallback) {
    const std::string* value = report.FindDeviceMetadata(name);
    return value ? *value : fallback;
}

}  // namespace

std::string UserReportingScript::Summary(const ReportPieces& p) {
    return "///Summary///" + p.playerDataLog + ".///Summary///, ///Email///" + p.email +
           "///Email///, ///Nakama UserID///" + p.userId +
           "///Nakama UserID///, ///Nakama DeviceID///" + p.deviceIdFingerprint +
           "///Nakama DeviceID///, ///Platform///" + p.platform + "///Platform///, ///Version///" +
           p.version + "///Version//////Commit///" + p.commit + "///Commit///";
}

// Marked differently from Summary: the e-mail ends at a comma, and the two ids end with ///End///.
std::string UserReportingScript::DescriptionText(const ReportPieces& p) {
    return "///Summary///" + p.description + ". ///Email///" + p.email + ", ///Nakama UserID///" +
           p.userId + "///End///, ///Nakama DeviceID///" + p.deviceIdFingerprint + "///End///";
}

std::string UserReportingScript::PlatformVersion(const sdk::UserReport& report) {
    static const std::string unknown = "Unknown";
    static const std::string noVersion = "0.0";
    // With no platform and version "1.2" this gives "Unknown.1.2"; with neither it gives
    // "Unknown.0.0".
    return Format("{0}.{1}",
                  MetadataOr(report, sdk::IUserReportService::kPlatformMetadata, unknown),
                  MetadataOr(report, sdk::IUserReportService::kVersionMetadata, noVersion));
}

bool UserReportingScript::WriteLogArchive(const std::string& folder) {
    std::vector<content::ZipWriter::Entry> entries;
    for (const std::string& path : Directory::GetFiles(folder, "*.log")) {
        const std::string name = Path::GetFileName(path);
        // The ending is checked again by exact case, whatever the pattern let through. The length
        // test comes first because size() - 4 is unsigned and would wrap for a shorter name. The
        // archive lies in the same folder, but "logs.zip" fails this test and so never packs
        // itself.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".log") != 0) continue;
        entries.push_back({name, path});
    }
    auto written = content::ZipWriter::Write(Path::Combine(folder, kArchiveName), entries,
                                             content::ZipWriter::kDefaultBlockSize);
    if (!written.IsOk()) {
        engine::Debug::LogError(std::string(kReportingLogPrefix) +
                                "the log archive could not be written: " + written.Error());
        return false;
    }
    return true;
}

void UserReportingScript::Start() {
    if (engine::Application::isPlaying() && !engine::EventSystem::current())
        engine::EventSystem::EnsureExists();
    Service().Ping();
}

void UserReportingScript::Update() {
    Service().Update();
}

sdk::IUserReportService& UserReportingScript::Service() {
    // Taken on first use, so a service set through UseService before that is the one used. After
    // UseService(nullptr) the next call falls back to the shared one. Update pumps only the
    // service held now, so replacing it midway leaves the old one's pending answers without this
    // pump.
    if (!service_) service_ = sdk::IUserReportService::Instance();
    return *service_;
}

sdk::UserReportingClientConfiguration UserReportingScript::GetConfiguration() {
    return Service().GetConfiguration();
}

void UserReportingScript::CreateUserReport() {
    engine::Debug::Log(std::string(kCreatingLog) + (isCreatingUserReport ? "True" : "False"));
    if (isCreatingUserReport) return;
    // Raised before the service is asked, so the form can open while the report is still being
    // made.
    onCreateUserReport_.Invoke(kContactUsPopup);
    isCreatingUserReport = true;
    // Holds no ownership: it expires with the component, and the callback then returns before it
    // touches `this`.
    std::weak_ptr<int> alive = alive_;
    Service().CreateUserReport([this, alive](sdk::UserReport report) {
        if (alive.expired()) return;
        OnReportCreated(std::move(report));
    });
}

void UserReportingScript::OnReportCreated(sdk::UserReport report) {
    if (report.projectIdentifier.empty())
        engine::Debug::LogWarning(std::string(kReportingLogPrefix) +
                                  "the project identifier is not set");
    // Logs and dimension are added before the report is stored, because SubmitUserReport accepts
    // whatever CurrentUserReport holds.
    AttachLogs(report);
    report.dimensions.push_back({kPlatformVersionDimension, PlatformVersion(report)});
    CurrentUserReport = std::move(report);
    isCreatingUserReport = false;
}

void UserReportingScript::AttachLogs(sdk::UserReport& report) {
    if (!_sessionLogger) {
        engine::Debug::LogError(std::string(kReportingLogPrefix) +
                                "there is no session logger: the report goes without its logs");
        return;
    }
    // The lines still queued behind a drain go in too; then the logger, which holds its file
    // open, lets go while the archive copies it.
    _sessionLogger->WriteQueuedNow();
    // From here each path must reach Enable() below, or the session would go on without its log.
    // That is why a failed archive or read is only logged and does not return early.
    _sessionLogger->Disable();
    const std::string& folder = SessionLogger::DefaultLogDirectory();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (WriteLogArchive(folder)) {
        bytes = File::ReadAllBytes(Path::Combine(folder, kArchiveName));
        if (!bytes)
            engine::Debug::LogError(std::string(kReportingLogPrefix) +
                                    "the log archive could not be read: " + File::LastError());
    }
    try {
        // An exception let out here would skip the rest of OnReportCreated: the report would not
        // be stored and isCreatingUserReport would stay true, blocking further reports.
        _sessionLogger->Enable();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kReportingLogPrefix) +
                                "the session log could not be opened again: " + e.what());
    }
    // Reached after any failure above as well; the report then simply has no attachment.
    if (bytes) report.attachments.push_back({kArchiveName, kArchiveName, kArchiveType, *bytes});
}

std::string UserReportingScript::ReadUserId() const {
    try {
        // Thrown only to reach the catch below, so a missing system, a missing account and a
        // failing UserId() all end in one log line and an empty id.
        if (!_nakamaSystem) throw std::runtime_error("there is no game-server session system");
        if (!_nakamaSystem->Account())
            throw std::runtime_error("the game-server session holds no account");
        return _nakamaSystem->UserId();
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format(kUserIdError, e.what()));
    }
    return {};
}

void UserReportingScript::SubmitUserReport() {
    // Without a finished report there is nothing to send, so a click before OnReportCreated does
    // nothing unless an earlier report is still held.
    if (isSubmitting || !CurrentUserReport) return;
    onSubmitUserReport_.Invoke(kContactUsPopup, kSubmittingScreen);
    isSubmitting = true;

    ReportPieces pieces;
    // The description heads the player data dump; with no QA logger this head is the whole dump.
    const std::string dumpHead = DescriptionString + "\n";
    pieces.playerDataLog = _qaLogger ? _qaLogger->GetPlayerDataLog(dumpHead) : dumpHead;
    pieces.description = DescriptionString;
    pieces.email = EmailString;
    pieces.userId = ReadUserId();
    // The id alone signs the device in; support goes by the server user id.
    const std::string deviceId = engine::Preferences::GetString(kDeviceIdKey);
    // An empty id stays empty, so a missing id is not reported as a fingerprint.
    pieces.deviceIdFingerprint = deviceId.empty() ? std::string() : IdentifierFingerprint(deviceId);
    pieces.platform = engine::Application::PlatformName(engine::Application::platform());
    pieces.version = engine::Application::version();
    pieces.commit = _commitHashLoader ? _commitHashLoader->CommitHash() : std::string();

    CurrentUserReport->summary = Summary(pieces);
    CurrentUserReport->fields.push_back({kDescriptionField, DescriptionText(pieces)});
    // Only after `pieces` has copied the description, which this erases. EmailString is kept for
    // the next report.
    ClearForm();
    userReportSubmitting_.Invoke();

    std::weak_ptr<int> alive = alive_;
    Service().SendUserReport(
        *CurrentUserReport,
        [this, alive](float progress) {
            if (!alive.expired()) UploadProgress = progress;
        },
        [this, alive](bool success, sdk::UserReport) {
            if (!alive.expired()) OnReportSent(success);
        });
}

void UserReportingScript::OnReportSent(bool success) {
    // Cleared before the events, so their handlers already see the sending as over.
    isSubmitting = false;
    UploadProgress = 0;
    if (success) {
        // The sent report stays in CurrentUserReport until FinishReportActions drops it.
        onSubmitUserReportSuccess_.Invoke(kSubmittingScreen, kSuccessPopup);
        return;
    }
    onSubmitUserReportFail_.Invoke(kSubmittingScreen, kUnsuccessPopup);
    isShowingError = true;
    StartCoroutine(ClearErrorLater());
    // A failed report is not kept for another try: the next submit needs a new CreateUserReport.
    CurrentUserReport.reset();
}

engine::Routine UserReportingScript::ClearErrorLater() {
    std::weak_ptr<int> alive = alive_;
    co_yield engine::WaitForSecondsRealtime(kErrorSeconds);
    // The component may be destroyed during the wait, so the flag is touched only while `alive`
    // holds.
    if (!alive.expired()) isShowingError = false;
}

void UserReportingScript::FinishReportActions() {
    CurrentUserReport.reset();
    Service().Update();
}

void UserReportingScript::CancelUserReport() {
    CurrentUserReport.reset();
    ClearForm();
}

void UserReportingScript::ClearForm() {
    isCreatingUserReport = false;
    DescriptionString.clear();
}

}  // namespace pev
