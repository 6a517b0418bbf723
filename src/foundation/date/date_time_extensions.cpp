/*
 * Computes weekday positions, tolerant comparisons and the next occurrence of a weekday. The hour,
 * minute and second form of GetNextDayOfWeek checks its parts and leaves the calendar work to the
 * TimeSpan form.
 */
#include "foundation/date/date_time_extensions.h"

#include <cmath>
#include <string>

#include "foundation/extensions/standard_errors.h"

namespace pev {
namespace Extensions {

int GetDayIndexWhenMondayIs0(const DateTime& dateTime) {
    // Shifts a week that starts with Sunday at 0: Sunday gives (0 + 6) % 7 = 6 and Monday (1 + 6)
    // % 7 = 0.
    return (static_cast<int>(dateTime.DayOfWeek()) + 6) % 7;
}

bool IsApproximately(const DateTime& a, const DateTime& b, TimeSpan epsilon) {
    // The absolute value makes the order of a and b irrelevant; a negative epsilon matches
    // nothing.
    return std::abs((a - b).TotalMilliseconds()) <= epsilon.TotalMilliseconds();
}

bool IsNotApproximately(const DateTime& a, const DateTime& b, TimeSpan epsilon) {
    return !IsApproximately(a, b, epsilon);
}

DateTime GetNextDayOfWeek(const DateTime& dateTime, DayOfWeek dayOfWeek, TimeSpan timeOfDay) {
    if (timeOfDay < TimeSpan::Zero || timeOfDay >= TimeSpan::FromHours(24)) {
        throw ArgumentOutOfRangeError("timeOfDay", timeOfDay.ToString(),
                                      "Value is out of range: [0, 24) hours");
    }
    const DateTime day = dateTime.Date();
    const int today = static_cast<int>(dateTime.DayOfWeek());
    const int wanted = static_cast<int>(dayOfWeek);
    if (today == wanted) {
        // Strictly ahead: at 10:00 on the wanted weekday, 10:01 still means today, while 10:00
        // means a week later.
        if ((timeOfDay - dateTime.TimeOfDay()).TotalMinutes() > 0) return day + timeOfDay;
        return day.AddDays(7) + timeOfDay;
    }
    // Adding 7 keeps the remainder from going negative: from Friday (5) to Monday (1) it is (1 - 5
    // + 7) % 7 = 3 days.
    return day.AddDays((wanted - today + 7) % 7) + timeOfDay;
}

DateTime GetNextDayOfWeek(const DateTime& dateTime, DayOfWeek dayOfWeek, int hour, int minute,
                          int second) {
    if (hour < 0 || hour > 23) {
        throw ArgumentOutOfRangeError("hour", std::to_string(hour),
                                      "Value is out of range: [0, 23]");
    }
    if (minute < 0 || minute > 59) {
        throw ArgumentOutOfRangeError("minute", std::to_string(minute),
                                      "Value is out of range: [0, 59]");
    }
    if (second < 0 || second > 59) {
        throw ArgumentOutOfRangeError("second", std::to_string(second),
                                      "Value is out of range: [0, 59]");
    }
    return GetNextDayOfWeek(dateTime, dayOfWeek, TimeSpan(hour, minute, second));
}

}  // namespace Extensions
}  // namespace pev
