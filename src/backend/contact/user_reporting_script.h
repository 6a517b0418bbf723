#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/session/nakama_system.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/logging/session_logger.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/sdk/user_report.h"
#include "startup/version/commit_hash_loader.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// Makes, fills and sends the contact form's problem reports, one at a time, and raises the
// events that move the form's popups along. The reporting service answers only from its
// Update(), which this component pumps every frame.
class UserReportingScript : public engine::Behaviour, public IUserReportingScript {
  public:
    using Interfaces = di::TypeList<IUserReportingScript>;

    static constexpr const char* kCreatingLog = "isCreatingUserReport : ";
    static constexpr const char* kContactUsPopup = "Popup_ContactUs";
    static constexpr const char* kSubmittingScreen = "Screen_ContactUsSubmiting";
    static constexpr const char* kSuccessPopup = "Popup_ContactUsSuccess";
    static constexpr const char* kUnsuccessPopup = "Popup_ContactUsUnsuccess";
    static constexpr const char* kUserIdError = "Nakama User ID error: {0}";
    static constexpr const char* kDeviceIdKey = "nakama.deviceId";
    static constexpr const char* kArchiveName = "logs.zip";
    static constexpr const char* kArchiveType = "application/zip";
    static constexpr const char* kDescriptionField = "Description";
    static constexpr const char* kPlatformVersionDimension = "Platform.Version";
    static constexpr float kErrorSeconds = 10;

    // What a report's summary and "Description" field are made of.
    struct ReportPieces {
        std::string playerDataLog;
        std::string description;
        std::string email;
        std::string userId;
        // The fingerprint of the device id, never the id itself.
        std::string deviceIdFingerprint;
        std::string platform;
        std::string version;
        std::string commit;
    };
    static std::string Summary(const ReportPieces& pieces);
    static std::string DescriptionText(const ReportPieces& pieces);
    // "<platform>.<version>" of the report's metadata; "Unknown" and "0.0" stand in.
    static std::string PlatformVersion(const sdk::UserReport& report);
    // Writes "<folder>/logs.zip" anew with every "*.log" file of `folder`; false (logged) when
    // it could not.
    static bool WriteLogArchive(const std::string& folder);

    std::string EmailString;
    std::string DescriptionString;
    std::optional<sdk::UserReport> CurrentUserReport;
    float UploadProgress = 0;
    bool isCreatingUserReport = false;
    bool isSubmitting = false;
    bool isShowingError = false;

    void CreateUserReport() override;
    void SubmitUserReport();
    void FinishReportActions();
    void CancelUserReport();
    void ClearForm();
    void CloseErrorPopup() { isShowingError = false; }
    bool IsSubmitting() const { return isSubmitting; }
    sdk::UserReportingClientConfiguration GetConfiguration();

    EventSink<> UserReportSubmitting() { return userReportSubmitting_.AsSink(); }
    EventSink<const std::string&> OnCreateUserReport() { return onCreateUserReport_.AsSink(); }
    EventSink<const std::string&, const std::string&> OnSubmitUserReport() {
        return onSubmitUserReport_.AsSink();
    }
    EventSink<const std::string&, const std::string&> OnSubmitUserReportSuccess() {
        return onSubmitUserReportSuccess_.AsSink();
    }
    EventSink<const std::string&, const std::string&> OnSubmitUserReportFail() {
        return onSubmitUserReportFail_.AsSink();
    }

    // The session's log, for a logger that opens after the script was made.
    void UseSessionLogger(std::shared_ptr<SessionLogger> sessionLogger) {
        if (sessionLogger) _sessionLogger = std::move(sessionLogger);
    }
    // The service the reports go to; the shared one when none is set.
    void UseService(std::shared_ptr<sdk::IUserReportService> service) {
        service_ = std::move(service);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&UserReportingScript::_qaLogger).Optional(),
                      di::Field(&UserReportingScript::_commitHashLoader).Optional(),
                      di::Field(&UserReportingScript::_nakamaSystem).Optional(),
                      di::Field(&UserReportingScript::_sessionLogger).Optional())

    sdk::IUserReportService& Service();
    void OnReportCreated(sdk::UserReport report);
    void AttachLogs(sdk::UserReport& report);
    std::string ReadUserId() const;
    void OnReportSent(bool success);
    engine::Routine ClearErrorLater();

    std::shared_ptr<QALogger> _qaLogger;
    std::shared_ptr<CommitHashLoader> _commitHashLoader;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
    std::shared_ptr<SessionLogger> _sessionLogger;
    std::shared_ptr<sdk::IUserReportService> service_;
    // Callbacks of the service check it before touching the component.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    Event<> userReportSubmitting_;
    Event<const std::string&> onCreateUserReport_;
    Event<const std::string&, const std::string&> onSubmitUserReport_;
    Event<const std::string&, const std::string&> onSubmitUserReportSuccess_;
    Event<const std::string&, const std::string&> onSubmitUserReportFail_;
};

}  // namespace pev
