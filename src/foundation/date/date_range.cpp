/*
 * Tests a date against the range through the shared DateRangeContains.
 */
#include "foundation/date/date_range.h"

namespace pev {

bool DateRange::Contains(const DateTime& value) const {
    return detail::DateRangeContains(Start(), End(), IsRepeating(), value);
}

}  // namespace pev
