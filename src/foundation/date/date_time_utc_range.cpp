/*
 * Checks a value against the window by the shared rule; Contains relabels first, so its value
 * passes the UTC check that ContainsUtc makes on direct callers.
 */
#include "foundation/date/date_time_utc_range.h"

#include "platform/engine/debug.h"

namespace pev {

bool DateTimeUtcRange::Contains(const DateTime& value) const {
    return ContainsUtc(detail::UtcDateTimeTexts::Relabel(value));
}

bool DateTimeUtcRange::ContainsUtc(const DateTime& value) const {
    if (value.Kind() != DateTimeKind::Utc) {
        engine::Debug::LogError(kOnlyUtcMessage);
        return false;
    }
    return detail::DateRangeContains(Start(), End(), IsRepeating(), value);
}

}  // namespace pev
