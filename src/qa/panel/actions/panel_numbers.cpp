/*
 * Reads the panel's field text as numbers in the current culture and writes the shared error lines
 * for malformed text and missing services.
 */
#include "qa/panel/actions/panel_numbers.h"

#include <fmt/format.h>

#include "platform/base/number_text.h"
#include "platform/engine/debug.h"

namespace pev {

std::optional<int> PanelNumbers::WholeNumber(std::string_view text) {
    return ParseInt32(text, Culture::Current());
}

// Builds on WholeNumber and still returns empty after logging, so the caller has to stop by
// itself.
std::optional<int> PanelNumbers::StrictWholeNumber(std::string_view text, std::string_view action) {
    auto number = WholeNumber(text);
    if (!number)
        engine::Debug::LogError(
            fmt::format("TestPopupManager | {} | Input string '{}' was not in a correct format.",
                        action, text));
    return number;
}

std::optional<float> PanelNumbers::DecimalNumber(std::string_view text) {
    return ParseFloat(text, Culture::Current());
}

void PanelNumbers::LogMissing(std::string_view action, std::string_view service) {
    engine::Debug::LogError(fmt::format(
        "TestPopupManager | {} | No {} in this scene; nothing changed.", action, service));
}

}  // namespace pev
