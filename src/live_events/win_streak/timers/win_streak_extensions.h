#pragma once

#include <cstdint>
#include <string>

namespace pev {

// The countdown text of the win streak, which other countdowns use too: from one day on the
// days and the hours of the day with their localised units ("02d 05h"), from one hour on
// "05:04:03", below it "04:03". A negative span shows as zero. The text is
// `TimerFormatter::GetFormattedTimerStringWithDays`'s.
struct WinStreakExtensions {
    static std::string GetFormattedTimerStringWithDays(std::int64_t secs);
};

}  // namespace pev
