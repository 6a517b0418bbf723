#pragma once

#include <cstdint>
#include <string>

#include "platform/base/time_span.h"

namespace pev {

// Countdown texts of the timers. The unit letters are localised texts of the keys "d", "h",
// "m" and "s". A negative duration shows as zero.
struct TimerFormatter {
    static constexpr const char* kDaysKey = "d";
    static constexpr const char* kHoursKey = "h";
    static constexpr const char* kMinutesKey = "m";
    static constexpr const char* kSecondsKey = "s";

    // Under one day "05:07:09"; from one day on the days and hours with their units,
    // "02" + d + " " + "05" + h.
    static std::string GetFormattedTimerString(std::int64_t seconds);
    static std::string GetFormattedTimerString(TimeSpan span);
    // "26:03:04" from one hour on (hours not limited to 24), "03:04" below.
    static std::string GetFormatTimeToHourMinute(std::int64_t seconds);
    static std::string GetFormatTimeToHourMinute(TimeSpan span);
    // The countdown of the campaigns and the win streak: from one day "04" + d + " " + "23" + h,
    // else from one hour "hh:mm:ss", else "mm:ss".
    static std::string GetFormattedTimerStringWithDays(std::int64_t seconds);
    // Whole hours as "2" + h, else whole minutes as "90" + m, else seconds as "61" + s.
    static std::string GetFormattedTimeForReward(int seconds);
};

}  // namespace pev
