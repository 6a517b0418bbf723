/*
 * Announces a report request with the contact popup's name, then blocks further requests until
 * ReportFinished clears the flag.
 */
#include "backend/user_reporting_script.h"

#include "platform/engine/debug.h"

namespace pev {

void UserReportingScript::CreateUserReport() {
    engine::Debug::Log(std::string(kCreatingLog) + (isCreatingUserReport_ ? "True" : "False"));
    if (isCreatingUserReport_) return;
    onCreateUserReport_.Invoke(kContactUsPopup);
    isCreatingUserReport_ = true;
}

}  // namespace pev
