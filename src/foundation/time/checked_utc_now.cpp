/*
 * Reads the clock inside one try block, so a missing clock, a throwing clock and an out-of-range
 * time all end in the same logging path.
 */
#include "foundation/time/checked_utc_now.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {
namespace {

const DateTime& EarliestCheckedClock() {
    static const DateTime value(2010, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return value;
}
const DateTime& LatestCheckedClock() {
    static const DateTime value(2077, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return value;
}

}  // namespace

CheckedUtcNow CheckedUtcNow::Read(const IDateTimeNowProvider* clock) {
    CheckedUtcNow result{DateTime::UnixEpoch, true};
    try {
        if (!clock) throw std::runtime_error("no clock");
        // Assigned before the range check: a reading of 2009-12-31 survives the throw below, while
        // a throwing UtcNow leaves the epoch.
        result.now = clock->UtcNow();
        if (result.now < EarliestCheckedClock() || result.now > LatestCheckedClock())
            throw std::runtime_error(fmt::format(kClockOutOfRange, result.now.ToString()));
    } catch (...) {
        result.ok = false;
        try {
            // Must run inside the handler, since it attaches the exception being handled as the
            // nested cause.
            std::throw_with_nested(std::runtime_error(kClockException));
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
    return result;
}

}  // namespace pev
