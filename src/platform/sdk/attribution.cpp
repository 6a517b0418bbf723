/*
 * Supplies the local attribution service as the slot's default and gives the environment and log
 * level enums their lower-case names.
 */
#include "platform/sdk/attribution.h"

#include "platform/sdk/attribution_local.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

// Must stay above the explicit instantiation, which would otherwise use the member before its
// specialisation is declared.
template <>
std::shared_ptr<IAttribution> ServiceSlot<IAttribution>::MakeDefault() {
    return std::make_shared<LocalAttribution>();
}
template class ServiceSlot<IAttribution>;

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    // Anything other than Production is named "sandbox".
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Only a value outside the enumerators gets here; it is named like the default level of
    // AttributionConfig.
    return "info";
}

}  // namespace pev::sdk
