#pragma once

#include <string>

#include "platform/base/event.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// Starts one user report at a time for the contact form. The report itself (device data
// and logs sent to the reporting client) comes with the game-server back end; until then a
// started report stays in progress until ReportFinished.
class UserReportingScript : public IUserReportingScript {
  public:
    static constexpr const char* kCreatingLog = "isCreatingUserReport : ";
    static constexpr const char* kContactUsPopup = "Popup_ContactUs";

    void CreateUserReport() override;
    // The reporting client's answer: a new report may be started.
    void ReportFinished() { isCreatingUserReport_ = false; }
    bool IsCreatingUserReport() const { return isCreatingUserReport_; }

    EventSink<const std::string&> OnCreateUserReport() { return onCreateUserReport_.AsSink(); }

  private:
    bool isCreatingUserReport_ = false;
    Event<const std::string&> onCreateUserReport_;
};

}  // namespace pev
