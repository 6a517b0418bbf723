#pragma once

#include "platform/base/number_text.h"
#include "platform/base/time_span.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pev {

// Values as in the design's platform, so a kind stored as an integer reads back the same.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time: 100 ns ticks since 0001-01-01 00:00 plus a kind. The kind is a
// label carried through arithmetic; comparisons and differences use the ticks only. Values
// outside 0001-01-01 .. 9999-12-31 are never built: constructors and Add* throw
// std::out_of_range instead, which callers catch where the game's flows expect a failure.
class DateTime {
  public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MinUnixSeconds = -62'135'596'800;
    static constexpr std::int64_t MaxUnixSeconds = 253'402'300'799;

    static const DateTime MinValue;   // 0001-01-01 00:00:00, unspecified
    static const DateTime MaxValue;   // 9999-12-31 23:59:59.9999999, unspecified
    static const DateTime UnixEpoch;  // 1970-01-01 00:00:00, UTC

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);             // throws for a year outside 1..9999
    static int DaysInMonth(int year, int month);  // throws for a bad year or month
    static DateTime SpecifyKind(const DateTime& value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind, Unchecked{});
    }

    // Unix time, UTC. Throws std::out_of_range outside MinUnixSeconds..MaxUnixSeconds.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // Whole seconds (milliseconds) from 1970-01-01 00:00 counted on the ticks as they are,
    // rounded toward the past; the kind plays no part (see UnixTimeSecondsOf for that).
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    int DayOfYear() const;
    ::pev::DayOfWeek DayOfWeek() const {
        return static_cast<::pev::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Fractions are kept to the tick.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Kind conversions through the device time zone (TimeZone). A UTC value's universal time
    // is itself and a local value's local time is itself; an unspecified value counts as
    // local for ToUniversalTime and as UTC for ToLocalTime. Results clamp to Min/MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

    // The device culture's general date and time ("G"; "MM/dd/yyyy HH:mm:ss" invariant).
    std::string ToString() const;
    // A standard (one letter) or custom pattern; see date_format.h. Throws FormatError.
    std::string ToString(std::string_view format,
                         const Culture& culture = Culture::Invariant()) const;

  private:
    struct Unchecked {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked)
        : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{MaxTicks, DateTimeKind::Unspecified, Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc, Unchecked{}};

// Local calendar helpers. The game counts weekdays from Monday = 0 to Sunday = 6.
int DayIndexWhenMondayIs0(DayOfWeek day);
// The weekday of the local date of `value` (converted to local time unless already local).
int LocalDayIndexWhenMondayIs0(const DateTime& value);
// Midnight of the local date of `value`, kind Local.
DateTime LocalMidnight(const DateTime& value);
// Midnight of the day before `value`'s date, same kind.
DateTime PreviousDay(const DateTime& value);

}  // namespace pev

template <>
struct std::hash<pev::DateTime> {
    std::size_t operator()(const pev::DateTime& value) const noexcept {
        return std::hash<std::int64_t>{}(value.Ticks());
    }
};
