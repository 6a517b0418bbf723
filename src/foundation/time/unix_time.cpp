/*
 * Converts between Unix seconds and date-times by handing each call to the platform date types.
 * The free function in Extensions goes through Timestamp, so both entry points give the same
 * seconds.
 */
#include "foundation/time/unix_time.h"

namespace pev {
namespace DateTimeSerializer {

DateTimeOffset Timestamp::FromUnixTimeSeconds(std::int64_t seconds) {
    return DateTimeOffset::FromUnixTimeSeconds(seconds);
}

DateTime Timestamp::FromUnixTimeSecondsUtc(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds);
}

DateTime Timestamp::FromUnixTimeSecondsLocal(std::int64_t seconds) {
    // Built as UTC first and then converted, so the instant stays the same and only its wall time
    // and kind change.
    return DateTime::FromUnixSeconds(seconds).ToLocalTime();
}

std::int64_t Timestamp::ToUnixTimeSeconds(const DateTime& dateTime) {
    return UnixTimeSecondsOf(dateTime);
}

std::int64_t Timestamp::ToUnixTimeSeconds(const DateTimeOffset& dateTime) {
    return dateTime.ToUnixTimeSeconds();
}

}  // namespace DateTimeSerializer

namespace Extensions {

std::int64_t ToUnixTimeSeconds(const DateTime& dateTime) {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(dateTime);
}

}  // namespace Extensions

}  // namespace pev
