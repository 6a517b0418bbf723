/*
 * Makes the local service the default of the report slot and looks up a report's metadata by name.
 */
#include "platform/sdk/user_report.h"

#include "platform/sdk/service_slot_impl.h"
#include "platform/sdk/user_report_local.h"

namespace pev::sdk {

template <>
std::shared_ptr<IUserReportService> ServiceSlot<IUserReportService>::MakeDefault() {
    return std::make_shared<LocalUserReportService>();
}
template class ServiceSlot<IUserReportService>;

// The pointer aims into deviceMetadata, so changing that vector can invalidate it; of duplicate
// names the first wins.
const std::string* UserReport::FindDeviceMetadata(const std::string& name) const {
    for (const auto& item : deviceMetadata)
        if (item.name == name) return &item.value;
    return nullptr;
}

}  // namespace pev::sdk
