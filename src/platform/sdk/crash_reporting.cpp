/*
 * Makes a LocalCrashReporting the crash-reporting service used when none was installed, and
 * instantiates the slot's code for this interface.
 */
#include "platform/sdk/crash_reporting.h"

#include "platform/sdk/crash_reporting_local.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

template <>
std::shared_ptr<ICrashReporting> ServiceSlot<ICrashReporting>::MakeDefault() {
    return std::make_shared<LocalCrashReporting>();
}
template class ServiceSlot<ICrashReporting>;

}  // namespace pev::sdk
