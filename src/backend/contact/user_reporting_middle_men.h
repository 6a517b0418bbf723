#pragma once

#include <memory>
#include <string>

#include "backend/contact/user_reporting_script.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Moves the contact form's popups along with the report: the form when a report starts, then
// the sending screen and the outcome. The script lives for the app, the popups in the scene:
// each scene hands its popup manager over (weakly held).
class UserReportingAndPopupManagerMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(UserReportingAndPopupManagerMiddleMan,
               di::Optional<UserReportingScript> userReportingScript,
               di::Optional<PopupManager> popupManager);
    ~UserReportingAndPopupManagerMiddleMan() override { Dispose(); }

    void UsePopupManager(const std::shared_ptr<PopupManager>& popupManager) {
        if (popupManager) _popupManager = popupManager;
    }
    void Dispose() override { subscriptions_.Clear(); }

  private:
    void CloseThenOpen(const std::string& closePopup, const std::string& openPopup);

    std::weak_ptr<PopupManager> _popupManager;
    SubscriptionBag subscriptions_;
};

// The game scene hears the report start and its sending; nothing there acts on them yet.
class UserReportingAndGameplayLoggerMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(UserReportingAndGameplayLoggerMiddleMan,
               di::Optional<UserReportingScript> userReportingScript);
    ~UserReportingAndGameplayLoggerMiddleMan() override { Dispose(); }

    void Dispose() override { subscriptions_.Clear(); }

  private:
    SubscriptionBag subscriptions_;
};

}  // namespace pev
