/*
 * Pairs a clock reading with its offset from UTC and converts between offsets, Unix time and the
 * device zone. Conversions go through UTC ticks, which are clock ticks minus offset, and build
 * their result unchecked once the part that changed has been tested. Device offsets come from
 * TimeZone and the current time from DeviceClock.
 */
#include "platform/base/date_time_offset.h"

#include "platform/base/date_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

#include <stdexcept>

namespace pev {

namespace {

constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

TimeSpan ValidOffset(TimeSpan offset) {
    // Tested before the range, so 14:00:30 fails with invalid_argument rather than out_of_range.
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0)
        throw std::invalid_argument("Offset must be specified in whole minutes.");
    if (offset.Ticks() > kMaxOffsetTicks || offset.Ticks() < -kMaxOffsetTicks)
        throw std::out_of_range("Offset must be within plus or minus 14 hours.");
    return offset;
}

std::int64_t ValidUtcTicks(std::int64_t clockTicks, TimeSpan offset) {
    // For a clock inside the DateTime range this cannot overflow, as offsets stay within 14 hours.
    // 0001-01-01 00:00 at +01:00 goes negative and throws.
    std::int64_t utc = clockTicks - offset.Ticks();
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks)
        throw std::out_of_range(
            "The UTC time represented when the offset is applied must be "
            "between year 0 and 10,000.");
    return utc;
}

}  // namespace

// The Local label makes the zone lookup read an unspecified value as wall time. Dropping the
// remainder rounds toward zero: +00:19:32 becomes +00:19, and -00:19:32 becomes -00:19.
DateTimeOffset::DateTimeOffset(const ::pev::DateTime& value)
    : clockTicks_(value.Ticks()),
      offset_(
          value.Kind() == DateTimeKind::Utc
              ? TimeSpan::Zero
              : TimeZone::UtcOffsetAt(::pev::DateTime::SpecifyKind(value, DateTimeKind::Local))) {
    // Zone offsets are whole minutes in practice, but old local mean times are not.
    offset_ = TimeSpan(offset_.Ticks() - offset_.Ticks() % TimeSpan::TicksPerMinute);
    ValidOffset(offset_);
    ValidUtcTicks(clockTicks_, offset_);
}

DateTimeOffset::DateTimeOffset(const ::pev::DateTime& value, TimeSpan offset)
    : clockTicks_(value.Ticks()), offset_(ValidOffset(offset)) {
    // An unspecified value passes both kind checks, so it may take any valid offset.
    if (value.Kind() == DateTimeKind::Utc && offset != TimeSpan::Zero)
        throw std::invalid_argument("The UTC Offset for Utc DateTime instances must be 0.");
    if (value.Kind() == DateTimeKind::Local && offset != TimeZone::UtcOffsetAt(value))
        throw std::invalid_argument(
            "The UTC Offset of the local dateTime parameter does not match the offset argument.");
    ValidUtcTicks(clockTicks_, offset_);
}

DateTimeOffset DateTimeOffset::UtcNow() {
    return DateTimeOffset(DeviceClock::UtcNow());
}

DateTimeOffset DateTimeOffset::Now() {
    return UtcNow().ToLocalTime();
}

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(std::int64_t seconds) {
    return DateTimeOffset(::pev::DateTime::FromUnixSeconds(seconds));
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    return DateTimeOffset(::pev::DateTime::FromUnixMilliseconds(milliseconds));
}

std::int64_t DateTimeOffset::ToUnixTimeSeconds() const {
    // ToUnixSeconds ignores the kind, so the offset must come off first: 1970-01-01 02:00 at
    // +02:00 gives 0.
    return UtcDateTime().ToUnixSeconds();
}

std::int64_t DateTimeOffset::ToUnixTimeMilliseconds() const {
    return UtcDateTime().ToUnixMilliseconds();
}

::pev::DateTime DateTimeOffset::DateTime() const {
    return ::pev::DateTime(clockTicks_, DateTimeKind::Unspecified);
}

::pev::DateTime DateTimeOffset::UtcDateTime() const {
    return ::pev::DateTime(UtcTicks(), DateTimeKind::Utc);
}

::pev::DateTime DateTimeOffset::LocalDateTime() const {
    return UtcDateTime().ToLocalTime();
}

DateTimeOffset DateTimeOffset::ToOffset(TimeSpan offset) const {
    ValidOffset(offset);
    // The instant stays and the clock moves: 12:00 at +02:00 is 10:00 UTC, which reads 05:00 at
    // -05:00.
    std::int64_t clock = UtcTicks() + offset.Ticks();
    if (clock < ::pev::DateTime::MinTicks || clock > ::pev::DateTime::MaxTicks)
        throw std::out_of_range("The resulting clock time is outside the DateTime range.");
    return DateTimeOffset(clock, offset, Unchecked{});
}

DateTimeOffset DateTimeOffset::ToLocalTime() const {
    ::pev::DateTime utc = UtcDateTime();
    // Looked up from the instant rather than a wall time, so an hour repeated at a clock change is
    // not ambiguous.
    TimeSpan offset = TimeZone::UtcOffsetAt(utc);
    offset = TimeSpan(offset.Ticks() - offset.Ticks() % TimeSpan::TicksPerMinute);
    return ToOffset(offset);
}

DateTimeOffset DateTimeOffset::Add(TimeSpan span) const {
    ::pev::DateTime clock = DateTime().Add(span);
    // The clock may be in range while the instant is not. The offset is kept even if the span
    // crosses a daylight saving change.
    ValidUtcTicks(clock.Ticks(), offset_);
    return DateTimeOffset(clock.Ticks(), offset_, Unchecked{});
}

std::string DateTimeOffset::ToString() const {
    return GeneralDateTimeText(*this);
}

std::string DateTimeOffset::ToString(std::string_view format, const Culture& culture) const {
    return FormatDateTime(*this, format, culture);
}

std::int64_t UnixTimeSecondsOf(const ::pev::DateTime& value) {
    // Local midnight of 1970-01-01 in a +01:00 zone gives -3600. Values near the range ends can
    // throw in the constructor.
    return DateTimeOffset(value).ToUnixTimeSeconds();
}

std::int64_t UnixTimeMillisecondsOf(const ::pev::DateTime& value) {
    return DateTimeOffset(value).ToUnixTimeMilliseconds();
}

}  // namespace pev
