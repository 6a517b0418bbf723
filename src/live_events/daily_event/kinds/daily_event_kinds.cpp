/*
 * Turns down every offer whatever its arguments, so a caller always gets false.
 */
#include "live_events/daily_event/kinds/daily_event_kinds.h"

namespace pev {

bool DailyEventTypeBlank::TryIncreaseProgress(const DailyEventType*, IDailyEventManager*,
                                              std::int32_t) const {
    return false;
}

}  // namespace pev
