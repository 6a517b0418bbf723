#include "foundation/logging/app_session_counter.h"

#include <charconv>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

int g_currentSession = 0;

// The stored count, or 0 when it is missing or unreadable.
int StoredCount() {
    const std::string text = engine::Preferences::GetString(AppSessionCounter::kPreferenceKey);
    if (text.empty()) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        engine::Debug::LogWarning(fmt::format(
            "AppSessionCounter | The stored session count \"{}\" is not a positive number; "
            "counting starts again.",
            text));
        return 0;
    }
    return value;
}

}  // namespace

int AppSessionCounter::CountLaunch() {
    if (g_currentSession > 0) return g_currentSession;
    if (!engine::Preferences::IsOpen()) {
        engine::Debug::LogError(
            "AppSessionCounter | The preferences are not open; this launch counts as session 1.");
        g_currentSession = 1;
        return g_currentSession;
    }
    const int stored = StoredCount();
    g_currentSession = stored == std::numeric_limits<int>::max() ? 1 : stored + 1;
    engine::Preferences::SetString(kPreferenceKey, std::to_string(g_currentSession));
    engine::Preferences::Save();
    return g_currentSession;
}

int AppSessionCounter::CurrentSession() {
    return g_currentSession;
}

void AppSessionCounter::ResetForTests() {
    g_currentSession = 0;
}

}  // namespace pev
