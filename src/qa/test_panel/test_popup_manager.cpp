/*
 * Reads the stored clock choice from the preferences and lets through only numbers that match a
 * listed option.
 */
#include "qa/test_panel/test_popup_manager.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

TestUserTimeOption TestPopupManager::CurrentTimeOption() {
    const int stored = engine::Preferences::GetInt(
        kTimeOptionKey, static_cast<int>(TestUserTimeOption::NetworkTime));
    // The cast alone would accept any number, so an option missing from these cases falls back to
    // NetworkTime with the warning.
    switch (static_cast<TestUserTimeOption>(stored)) {
        case TestUserTimeOption::NetworkTime:
        case TestUserTimeOption::DeviceTime:
        case TestUserTimeOption::DeviceTimeAsNetworkTime:
            return static_cast<TestUserTimeOption>(stored);
    }
    engine::Debug::LogWarning(Format(kUnknownTimeOption, stored));
    return TestUserTimeOption::NetworkTime;
}

}  // namespace pev
