#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pev {

// How the panel's actions read their fields, in the device's number format.
struct PanelNumbers {
    // A 32-bit whole number, or empty.
    static std::optional<int> WholeNumber(std::string_view text);
    // The same, but text that is no whole number is logged as a format error of `action`.
    static std::optional<int> StrictWholeNumber(std::string_view text, std::string_view action);
    // A 32-bit decimal, or empty.
    static std::optional<float> DecimalNumber(std::string_view text);

    // An action that needs a service this scene lacks: logged, nothing changes.
    static void LogMissing(std::string_view action, std::string_view service);
};

}  // namespace pev
