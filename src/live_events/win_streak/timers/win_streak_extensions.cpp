#include "live_events/win_streak/timers/win_streak_extensions.h"

#include <cstdio>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"

namespace pev {

namespace {

std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::string WinStreakExtensions::GetFormattedTimerStringWithDays(std::int64_t secs) {
    if (secs < 0) secs = 0;
    const std::int64_t days = secs / 86400;
    const std::int64_t hours = secs / 3600 % 24;
    const std::int64_t minutes = secs / 60 % 60;
    const std::int64_t seconds = secs % 60;
    if (days >= 1) {
        return TwoDigits(days) +
               GetTranslationFromLocalizedTexts::GetLocalizedText(TimerFormatter::kDaysKey) + " " +
               TwoDigits(hours) +
               GetTranslationFromLocalizedTexts::GetLocalizedText(TimerFormatter::kHoursKey);
    }
    if (secs >= 3600) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace pev
