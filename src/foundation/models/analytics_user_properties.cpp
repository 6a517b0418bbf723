/*
 * Keeps one process-wide setter and forwards name and value pairs to it, dropping them while it is
 * empty.
 */
#include "foundation/models/analytics_user_properties.h"

#include <utility>

namespace pev {
namespace {

// Function-local, so it exists on first use, even during static initialisation.
AnalyticsUserProperties::Setter& Current() {
    static AnalyticsUserProperties::Setter setter;
    return setter;
}

}  // namespace

AnalyticsUserProperties::Setter AnalyticsUserProperties::SetSetter(Setter setter) {
    return std::exchange(Current(), std::move(setter));
}

void AnalyticsUserProperties::Set(const std::string& name, const std::string& value) {
    if (const auto& setter = Current()) setter(name, value);
}

}  // namespace pev
