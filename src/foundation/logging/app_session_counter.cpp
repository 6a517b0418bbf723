#include "foundation/logging/app_session_counter.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "foundation/logging/session_logger.h"
#include "platform/base/file_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

int g_currentSession = 0;

// A positive decimal number filling the whole text, or 0.
int ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
        return 0;
    return value;
}

// The highest session that left a "{k}.log" in the logs folder, or 0.
int HighestLoggedSession() {
    constexpr std::string_view kLog = ".log";
    int highest = 0;
    for (const std::string& file :
         Directory::GetFiles(SessionLogger::DefaultLogDirectory(), "*.log")) {
        const std::string name = Path::GetFileName(file);
        highest = std::max(highest,
                           ParseCount(std::string_view(name).substr(0, name.size() - kLog.size())));
    }
    return highest;
}

// The last counted session. Without a usable stored count (garbled, at its limit, or lost
// with the preferences), the logs folder tells: counting from 1 again would append to an
// old log and let the retention delete the last sessions' logs.
int LastSession() {
    const std::string text = engine::Preferences::GetString(AppSessionCounter::kPreferenceKey);
    const int stored = ParseCount(text);
    if (stored > 0 && stored < std::numeric_limits<int>::max()) return stored;
    const int logged = HighestLoggedSession();
    if (!text.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "AppSessionCounter | The stored session count \"{}\" is not usable; counting goes "
            "on after the last session log ({}).",
            text, logged));
    }
    return logged == std::numeric_limits<int>::max() ? 0 : logged;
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
    g_currentSession = LastSession() + 1;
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
