#pragma once

#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

namespace pev {

// The shared Unix-time conventions of every clock.
struct Common {
    // 1970-01-01 00:00:00, kind Utc.
    static DateTime UnixEpoch() { return DateTime::UnixEpoch; }
    static DateTime MinValueUtc() {
        return DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Utc);
    }
    static DateTime MaxValueUtc() {
        return DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc);
    }
    // The device zone's UTC offset at the current instant (not at any other instant): a
    // clock's Now is its UtcNow plus this.
    static TimeSpan TimeZoneOffset();
};

}  // namespace pev
