#pragma once

#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

#include <functional>
#include <memory>

namespace pev {

// The device time zone: the UTC offset now and at any instant, daylight saving included,
// read from the system zone unless a test has put an override in place.
class TimeZone {
  public:
    // The offset in force at a UTC instant.
    using OffsetFunction = std::function<TimeSpan(const DateTime& utcInstant)>;

    // The offset at the device clock's current instant (so a faked clock moves it too).
    static TimeSpan CurrentUtcOffset();
    // A UTC value gives the offset at that instant. A local or unspecified value is a wall
    // time: its offset is the one that maps it back to itself; for a wall time that occurs
    // twice (clocks going back) or never (clocks going forward) the smaller offset is used,
    // which is the standard time in both hemispheres.
    static TimeSpan UtcOffsetAt(const DateTime& value);
};

// Replaces the device time zone while alive, for tests. Scopes nest and end in reverse order.
class TimeZoneOverrideScope {
  public:
    [[nodiscard]] explicit TimeZoneOverrideScope(TimeSpan fixedOffset);
    [[nodiscard]] explicit TimeZoneOverrideScope(TimeZone::OffsetFunction offsetAtUtc);
    ~TimeZoneOverrideScope();
    TimeZoneOverrideScope(const TimeZoneOverrideScope&) = delete;
    TimeZoneOverrideScope& operator=(const TimeZoneOverrideScope&) = delete;

  private:
    std::shared_ptr<const TimeZone::OffsetFunction> previous_;
};

}  // namespace pev
