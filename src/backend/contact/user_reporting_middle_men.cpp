/*
 * Subscribes to the report script's events for as long as each object lives. The popup one turns
 * them into popup calls: a new report opens the form, and each later event names one popup to
 * close and one to open. Without a script nothing is subscribed.
 */
#include "backend/contact/user_reporting_middle_men.h"

namespace pev {

UserReportingAndPopupManagerMiddleMan::UserReportingAndPopupManagerMiddleMan(
    di::Optional<UserReportingScript> userReportingScript,
    di::Optional<PopupManager> popupManager) {
    // Done before the early return, so the manager is kept even without a script. A null one
    // leaves the current manager in place.
    UsePopupManager(std::move(popupManager).Get());
    std::shared_ptr<UserReportingScript> script = std::move(userReportingScript).Get();
    if (!script) return;
    subscriptions_ += script->OnCreateUserReport().Subscribe([this](const std::string& popup) {
        if (auto manager = _popupManager.lock()) manager->OpenPopupAdditively(popup, true);
    });
    // One handler serves all three events, since each passes the popup to close first and the one
    // to open second.
    auto closeThenOpen = [this](const std::string& closePopup, const std::string& openPopup) {
        CloseThenOpen(closePopup, openPopup);
    };
    subscriptions_ += script->OnSubmitUserReport().Subscribe(closeThenOpen);
    subscriptions_ += script->OnSubmitUserReportSuccess().Subscribe(closeThenOpen);
    subscriptions_ += script->OnSubmitUserReportFail().Subscribe(closeThenOpen);
}

void UserReportingAndPopupManagerMiddleMan::CloseThenOpen(const std::string& closePopup,
                                                          const std::string& openPopup) {
    // Once the scene's manager is gone the lock is empty and the event passes without effect.
    if (auto manager = _popupManager.lock())
        manager->CloseThenOpenPopup(closePopup, openPopup, true);
}

UserReportingAndGameplayLoggerMiddleMan::UserReportingAndGameplayLoggerMiddleMan(
    di::Optional<UserReportingScript> userReportingScript) {
    std::shared_ptr<UserReportingScript> script = std::move(userReportingScript).Get();
    if (!script) return;
    subscriptions_ += script->OnCreateUserReport().Subscribe([](const std::string&) {});
    subscriptions_ +=
        script->OnSubmitUserReport().Subscribe([](const std::string&, const std::string&) {});
}

}  // namespace pev
