#pragma once

#include "foundation/time/unix_time.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

namespace pev {

// Weekday and comparison helpers on date-times, beside ToUnixTimeSeconds.
namespace Extensions {

// Monday 0 .. Sunday 6.
int GetDayIndexWhenMondayIs0(const DateTime& dateTime);

// True when the two lie at most `epsilon` apart, compared in milliseconds.
bool IsApproximately(const DateTime& a, const DateTime& b, TimeSpan epsilon);
bool IsNotApproximately(const DateTime& a, const DateTime& b, TimeSpan epsilon);

// The next instant after `dateTime` on `dayOfWeek` at `timeOfDay` (kind kept). On the same
// weekday the same day counts only when `timeOfDay` is still ahead of the time of day of
// `dateTime`; otherwise it is seven days later. ArgumentOutOfRangeError ("timeOfDay") for a
// time of day outside [0, 24) hours.
DateTime GetNextDayOfWeek(const DateTime& dateTime, DayOfWeek dayOfWeek, TimeSpan timeOfDay);
// ArgumentOutOfRangeError naming "hour" (0-23), "minute" or "second" (0-59), checked in
// that order.
DateTime GetNextDayOfWeek(const DateTime& dateTime, DayOfWeek dayOfWeek, int hour, int minute,
                          int second);

}  // namespace Extensions

}  // namespace pev
