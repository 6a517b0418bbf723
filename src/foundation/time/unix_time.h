#pragma once

#include <cstdint>

#include "platform/base/date_time.h"
#include "platform/base/date_time_offset.h"

namespace pev {

// Conversion rule: a UTC date-time is read as UTC, a local or unspecified one as a wall time
// of the device zone (its offset at that instant); the result is whole seconds since
// 1970-01-01 00:00:00 UTC, fractions dropped toward the earlier second.
namespace DateTimeSerializer {

struct Timestamp {
    // Offset zero. Throws std::out_of_range outside the date-time range.
    static DateTimeOffset FromUnixTimeSeconds(std::int64_t seconds);
    // Kind Utc. Throws std::out_of_range outside the date-time range.
    static DateTime FromUnixTimeSecondsUtc(std::int64_t seconds);
    // The same instant as a local date-time.
    static DateTime FromUnixTimeSecondsLocal(std::int64_t seconds);
    static std::int64_t ToUnixTimeSeconds(const DateTime& dateTime);
    static std::int64_t ToUnixTimeSeconds(const DateTimeOffset& dateTime);
};

}  // namespace DateTimeSerializer

namespace Extensions {

// How features turn clock values into the Unix seconds they store; the rule above.
std::int64_t ToUnixTimeSeconds(const DateTime& dateTime);

}  // namespace Extensions

}  // namespace pev
