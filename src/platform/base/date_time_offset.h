#pragma once

#include "platform/base/date_time.h"
#include "platform/base/number_text.h"
#include "platform/base/time_span.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace pev {

// A clock time together with its offset from UTC: the instant is clock time minus offset.
// Offsets are whole minutes within +/-14 h. Comparisons use the instant.
class DateTimeOffset {
  public:
    static const DateTimeOffset MinValue;
    static const DateTimeOffset MaxValue;
    static const DateTimeOffset UnixEpoch;

    constexpr DateTimeOffset() = default;
    // A UTC value gets offset zero; a local or unspecified one the device zone's offset for
    // that wall time.
    explicit DateTimeOffset(const ::pev::DateTime& value);
    // Throws std::invalid_argument when a UTC value gets a non-zero offset or a local value
    // an offset other than the device zone's, and std::out_of_range for a bad offset or an
    // instant outside the DateTime range.
    DateTimeOffset(const ::pev::DateTime& value, TimeSpan offset);

    static DateTimeOffset UtcNow();  // the device clock, offset zero
    static DateTimeOffset Now();     // the device clock in the device time zone
    // Throws std::out_of_range outside the DateTime range.
    static DateTimeOffset FromUnixTimeSeconds(std::int64_t seconds);
    static DateTimeOffset FromUnixTimeMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;

    ::pev::DateTime DateTime() const;       // the clock time, kind Unspecified
    ::pev::DateTime UtcDateTime() const;    // the instant, kind Utc
    ::pev::DateTime LocalDateTime() const;  // the instant in the device zone, kind Local
    TimeSpan Offset() const { return offset_; }
    std::int64_t Ticks() const { return clockTicks_; }
    std::int64_t UtcTicks() const { return clockTicks_ - offset_.Ticks(); }

    DateTimeOffset ToOffset(TimeSpan offset) const;
    DateTimeOffset ToUniversalTime() const { return ToOffset(TimeSpan::Zero); }
    DateTimeOffset ToLocalTime() const;
    DateTimeOffset Add(TimeSpan span) const;
    bool EqualsExact(const DateTimeOffset& other) const {
        return clockTicks_ == other.clockTicks_ && offset_ == other.offset_;
    }

    friend DateTimeOffset operator+(const DateTimeOffset& a, TimeSpan b) { return a.Add(b); }
    friend DateTimeOffset operator-(const DateTimeOffset& a, TimeSpan b) { return a.Add(-b); }
    friend TimeSpan operator-(const DateTimeOffset& a, const DateTimeOffset& b) {
        return TimeSpan(a.UtcTicks() - b.UtcTicks());
    }
    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) {
        return a.UtcTicks() == b.UtcTicks();
    }
    friend std::strong_ordering operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) {
        return a.UtcTicks() <=> b.UtcTicks();
    }

    // "MM/dd/yyyy HH:mm:ss zzz" in the device culture.
    std::string ToString() const;
    std::string ToString(std::string_view format,
                         const Culture& culture = Culture::Invariant()) const;

  private:
    struct Unchecked {};
    constexpr DateTimeOffset(std::int64_t clockTicks, TimeSpan offset, Unchecked)
        : clockTicks_(clockTicks), offset_(offset) {}

    std::int64_t clockTicks_ = 0;
    TimeSpan offset_;
};

inline constexpr DateTimeOffset DateTimeOffset::MinValue{0, TimeSpan::Zero, Unchecked{}};
inline constexpr DateTimeOffset DateTimeOffset::MaxValue{::pev::DateTime::MaxTicks, TimeSpan::Zero,
                                                         Unchecked{}};
inline constexpr DateTimeOffset DateTimeOffset::UnixEpoch{::pev::DateTime::UnixEpochTicks,
                                                          TimeSpan::Zero, Unchecked{}};

// The game's conversion of a date-time to Unix time: a UTC value counts as UTC, a local or
// unspecified one as a wall time of the device zone (the design's DateTimeOffset(dateTime)).
// So 1970-01-01 00:00 labelled UTC gives 0 and labelled local gives minus the local offset.
std::int64_t UnixTimeSecondsOf(const DateTime& value);
std::int64_t UnixTimeMillisecondsOf(const DateTime& value);

}  // namespace pev
