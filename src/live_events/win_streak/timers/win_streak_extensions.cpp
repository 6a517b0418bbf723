#include "live_events/win_streak/timers/win_streak_extensions.h"

#include "foundation/date/timer_formatter.h"

namespace pev {

// The campaigns' countdown is the same text; one formatter keeps them from drifting apart.
std::string WinStreakExtensions::GetFormattedTimerStringWithDays(std::int64_t secs) {
    return TimerFormatter::GetFormattedTimerStringWithDays(secs);
}

}  // namespace pev
