/*
 * Gives a configuration value's text its number and flag readings, and makes the local provider
 * the slot's default service.
 */
#include "platform/sdk/remote_config.h"

#include <algorithm>
#include <cctype>

#include "platform/base/number_text.h"
#include "platform/sdk/remote_config_local.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

template <>
std::shared_ptr<IRemoteConfigProvider> ServiceSlot<IRemoteConfigProvider>::MakeDefault() {
    return std::make_shared<LocalRemoteConfigProvider>();
}
// Has to come after the MakeDefault specialization, which must be declared before anything
// instantiates it.
template class ServiceSlot<IRemoteConfigProvider>;

bool ConfigValue::IsBlank() const {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

std::int64_t ConfigValue::LongValue() const {
    if (IsBlank()) return 0;
    return ParseInt64(text).value_or(0);
}

double ConfigValue::DoubleValue() const {
    if (IsBlank()) return 0.0;
    return ParseDouble(text).value_or(0.0);
}

// White space is dropped wherever it stands, not just at the ends, so " Y es" becomes "yes" and is
// true; "2" is false.
bool ConfigValue::BooleanValue() const {
    std::string lower;
    for (unsigned char c : text)
        if (!std::isspace(c)) lower.push_back(static_cast<char>(std::tolower(c)));
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" ||
           lower == "on";
}

}  // namespace pev::sdk
