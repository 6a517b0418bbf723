/*
 * Answers with the platform time zone's current UTC offset, read anew each call.
 */
#include "foundation/time/date_time_common.h"

#include "platform/base/time_zone.h"

namespace pev {

TimeSpan Common::TimeZoneOffset() {
    return TimeZone::CurrentUtcOffset();
}

}  // namespace pev
