/*
 * Implements DateTime as a count of ticks since the start of year 1 together with a kind.
 * DateToTicks and SplitDate convert between that count and the calendar, and everything that needs
 * a year, month or day goes through them. The public constructors and the arithmetic check the
 * range and throw std::out_of_range, while the Unchecked constructor serves results already known
 * to fit. Arithmetic keeps the kind; only ToUniversalTime and ToLocalTime change it, with an
 * offset from TimeZone, and they clamp at the ends of the range instead of throwing.
 */
#include "platform/base/date_time.h"

#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pev {

namespace {

// Entry m - 1 holds the days before month m, and the thirteenth entry closes the year, so days[m]
// - days[m - 1] is a month's length: 59 - 31 = 28 for February.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 * 365 days plus 97 leap days; a century that skips its last leap day has 24 of them, and
// four years have one.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
// The division gives the index of the last day; adding 1 makes it the number of days in the range,
// the widest shift the Add methods accept.
constexpr std::int64_t kMaxDays = DateTime::MaxTicks / TimeSpan::TicksPerDay + 1;

[[noreturn]] void ThrowUnrepresentable() {
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
}

bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        throw std::out_of_range(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    std::int64_t y = year - 1;
    // `y` full years have passed, and y / 4 - y / 100 + y / 400 counts their leap days. For 1
    // March 2024, y is 2023: 738395 + 505 - 20 + 5 + 60 + 0 = 738945 days.
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Second 60 is refused, so a leap second cannot be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Hour, Minute, Second or Millisecond is out of range.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

// Peels off whole 400-, 100-, 4- and 1-year blocks from the day number, leaving in `n` the
// zero-based day of the year.
DateParts SplitDate(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year block, such as 31 December 2000, leaves n = 146096, and dividing
    // by 36524 gives 4. It still belongs to the fourth century, index 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // The same for the last day of a leap year: 1460 / 365 is 4, but the day lies in the year with
    // index 3.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n) + 1;
    const int* days = LeapYear(parts.year) ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop only has to
    // step forward. For 29 February n is 59: the guess is 2, 59 is below 60, and the day is 59 -
    // 31 + 1 = 29.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = static_cast<int>(n) - days[m - 1] + 1;
    return parts;
}

// The whole units as ticks plus the fraction as ticks, so large values keep their precision.
std::int64_t UnitsToTicks(double value, std::int64_t maxUnits, std::int64_t ticksPerUnit) {
    // NaN needs its own test because every comparison with it is false. The limit also keeps the
    // cast and the multiplication below within 64 bits.
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(maxUnits))
        throw std::out_of_range("Value to add was out of range.");
    double integral = std::trunc(value);
    // The fraction has the sign of the value, so -1.5 hours is -1 hour plus -0.5 hour. What is
    // left below a tick is cut off toward zero.
    double fraction = value - integral;
    return static_cast<std::int64_t>(integral) * ticksPerUnit +
           static_cast<std::int64_t>(fraction * static_cast<double>(ticksPerUnit));
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw std::out_of_range(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)),
      kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    // IsLeapYear also checks the year, so a year outside 1 to 9999 throws here.
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds)
        throw std::out_of_range("Unix seconds must be between -62135596800 and 253402300799.");
    return DateTime(seconds * TimeSpan::TicksPerSecond + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t minMs = MinUnixSeconds * 1000;
    // The extra 999 admits every millisecond of the last second.
    constexpr std::int64_t maxMs = MaxUnixSeconds * 1000 + 999;
    if (milliseconds < minMs || milliseconds > maxMs)
        throw std::out_of_range(
            "Unix milliseconds must be between -62135596800000 and 253402300799999.");
    return DateTime(milliseconds * TimeSpan::TicksPerMillisecond + UnixEpochTicks,
                    DateTimeKind::Utc);
}

// Ticks are never negative, so the division rounds toward the past before the epoch shift.
std::int64_t DateTime::ToUnixSeconds() const {
    // Half a second before the epoch gives -1; subtracting first and dividing afterwards would
    // give 0.
    return ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return ticks_ / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

// Each of these getters splits the ticks anew, so code that needs several parts inside this file
// calls SplitDate once.
int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result;
    // The builtin reports a wrapped sum, which for signed integers would otherwise be undefined;
    // only then is the range compared.
    if (__builtin_add_overflow(ticks_, ticks, &result) || result < MinTicks || result > MaxTicks)
        ThrowUnrepresentable();
    return DateTime(result, kind_, Unchecked{});
}

DateTime DateTime::Subtract(TimeSpan span) const {
    std::int64_t result;
    // Subtracts directly instead of adding the negated span, because the smallest 64-bit value has
    // no positive counterpart.
    if (__builtin_sub_overflow(ticks_, span.Ticks(), &result) || result < MinTicks ||
        result > MaxTicks)
        ThrowUnrepresentable();
    return DateTime(result, kind_, Unchecked{});
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 86'400'000, TimeSpan::TicksPerMillisecond));
}

DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 86'400, TimeSpan::TicksPerSecond));
}

DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 1'440, TimeSpan::TicksPerMinute));
}

DateTime DateTime::AddHours(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 24, TimeSpan::TicksPerHour));
}

DateTime DateTime::AddDays(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw std::out_of_range("Months value must be between +/-120000.");
    DateParts parts = SplitDate(ticks_);
    // A zero-based month that may run below 0 or past 11.
    int i = parts.month - 1 + months;
    int year = parts.year;
    int month;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // Division truncates toward zero, so negative months need their own formula. January minus
        // one month has i = -1: month 12, year - 1. At i = -12 it gives month 1, year - 1, and at
        // i = -13 month 12, year - 2.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999) ThrowUnrepresentable();
    // The day is held to the target month's length, so 31 January 2024 plus one month is 29
    // February, and going back one month gives 29 January.
    int day = std::min(parts.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_,
                    Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw std::out_of_range("Years value must be between +/-10000.");
    // The limit of 10000 years matches the 120000 months AddMonths allows. 29 February plus one
    // year becomes 28 February.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An unspecified value is taken as local here, while ToLocalTime takes it as UTC, so it is
    // shifted by either call.
    TimeSpan offset = TimeZone::UtcOffsetAt(DateTime(ticks_, DateTimeKind::Local, Unchecked{}));
    // Near the ends of the range the shifted value stops at the first or last tick.
    return DateTime(ClampTicks(ticks_ - offset.Ticks()), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    TimeSpan offset = TimeZone::UtcOffsetAt(DateTime(ticks_, DateTimeKind::Utc, Unchecked{}));
    return DateTime(ClampTicks(ticks_ + offset.Ticks()), DateTimeKind::Local, Unchecked{});
}

std::string DateTime::ToString() const {
    return GeneralDateTimeText(*this);
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    return FormatDateTime(*this, format, culture);
}

int DayIndexWhenMondayIs0(DayOfWeek day) {
    // 0 maps to 6 and 1 to 0. Adding 6 instead of subtracting 1 keeps the operand non-negative,
    // since -1 % 7 is -1 in C++.
    return (static_cast<int>(day) + 6) % 7;
}

int LocalDayIndexWhenMondayIs0(const DateTime& value) {
    // Converts before taking the weekday, because late Sunday in UTC can already be Monday on the
    // local clock.
    return DayIndexWhenMondayIs0(value.ToLocalTime().DayOfWeek());
}

DateTime LocalMidnight(const DateTime& value) {
    // The conversion has to come first: cutting the time off a UTC value would give midnight in
    // UTC, not the local one.
    return value.ToLocalTime().Date();
}

DateTime PreviousDay(const DateTime& value) {
    // Stays on the value's own clock and kind, without a zone conversion. On the first
    // representable day AddDays throws.
    return value.Date().AddDays(-1);
}

}  // namespace pev
