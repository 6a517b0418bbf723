#include "platform/sdk/crash_reporting.h"

#include <mutex>

#include "platform/sdk/crash_reporting_local.h"

namespace pev::sdk {
namespace {

std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ICrashReporting>& InstanceSlot() {
    static std::shared_ptr<ICrashReporting> slot;
    return slot;
}

}  // namespace

std::shared_ptr<ICrashReporting> ICrashReporting::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_shared<LocalCrashReporting>();
    return slot;
}

void ICrashReporting::SetInstance(std::shared_ptr<ICrashReporting> service) {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(service);
}

}  // namespace pev::sdk
