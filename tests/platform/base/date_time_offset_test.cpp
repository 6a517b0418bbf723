/*
 * Checks a date that carries its own offset from UTC: conversion to and from Unix time, the views
 * of one instant, the limits on offsets, and the current time. The device zone is pinned wherever
 * a local or unspecified date has to be given an offset, because the same clock reading then
 * stands for a different instant in each zone. The clock is pinned as well for the tests of the
 * current time.
 */
#include "platform/base/date_time_offset.h"

#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pev {
namespace {

using Kind = DateTimeKind;

TEST(DateTimeOffsetTest, UnixEpochByKind) {
    // The same clock reading, midnight on 1 January 1970, is labelled with each kind in turn, so a
    // difference in the result comes from the kind and zone alone.
    const DateTime epochWall(1970, 1, 1);
    struct Case {
        double zoneHours;
        Kind kind;
        std::int64_t expected;
    };
    // Midnight at +2 happens two hours before midnight UTC, hence -7200; at -5 it happens five
    // hours later, hence 18000. An unspecified kind counts as local.
    const Case cases[] = {
        {2, Kind::Utc, 0},        {2, Kind::Local, -7200},    {2, Kind::Unspecified, -7200},
        {-5, Kind::Local, 18000}, {5.5, Kind::Local, -19800}, {0, Kind::Local, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneHours);
        TimeZoneOverrideScope zone(TimeSpan::FromHours(c.zoneHours));
        DateTime value = DateTime::SpecifyKind(epochWall, c.kind);
        EXPECT_EQ(UnixTimeSecondsOf(value), c.expected);
        EXPECT_EQ(UnixTimeMillisecondsOf(value), c.expected * 1000);
    }
}

TEST(DateTimeOffsetTest, UnixSecondsRoundTripAtTheBounds) {
    // The first two values are the last second of year 9999 and the first second of year 1. One
    // step beyond either must throw, as checked below.
    for (std::int64_t seconds : {std::int64_t{253402300799}, std::int64_t{-62135596800},
                                 std::int64_t{0}, std::int64_t{1704067200}}) {
        SCOPED_TRACE(seconds);
        DateTimeOffset value = DateTimeOffset::FromUnixTimeSeconds(seconds);
        EXPECT_EQ(value.Offset(), TimeSpan::Zero);
        EXPECT_EQ(value.ToUnixTimeSeconds(), seconds);
        EXPECT_EQ(value.UtcDateTime(), DateTime::FromUnixSeconds(seconds));
        EXPECT_EQ(UnixTimeSecondsOf(value.UtcDateTime()), seconds);
    }
    // A negative count must step back from the epoch, so -1 ms is the last millisecond of 1969.
    EXPECT_EQ(DateTimeOffset::FromUnixTimeMilliseconds(-1).UtcDateTime(),
              DateTime(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_THROW(DateTimeOffset::FromUnixTimeSeconds(253402300800), std::out_of_range);
    EXPECT_THROW(DateTimeOffset::FromUnixTimeSeconds(-62135596801), std::out_of_range);
}

TEST(DateTimeOffsetTest, ViewsOfOneInstant) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    DateTimeOffset value(DateTime(2024, 5, 1, 12, 0, 0, Kind::Local));
    EXPECT_EQ(value.Offset(), TimeSpan::FromHours(2));
    EXPECT_EQ(value.DateTime(), DateTime(2024, 5, 1, 12, 0, 0));
    // The offset already fixes the instant, so the plain date carries no kind.
    EXPECT_EQ(value.DateTime().Kind(), Kind::Unspecified);
    EXPECT_EQ(value.UtcDateTime(), DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(value.UtcDateTime().Kind(), Kind::Utc);
    EXPECT_EQ(value.LocalDateTime(), DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(value.LocalDateTime().Kind(), Kind::Local);

    DateTimeOffset sameInstant(DateTime(2024, 5, 1, 10, 0, 0, Kind::Utc));
    // Equality compares the instant: 12:00 at +02:00 equals 10:00 UTC. EqualsExact also needs the
    // same offset.
    EXPECT_EQ(value, sameInstant);
    EXPECT_FALSE(value.EqualsExact(sameInstant));
    EXPECT_TRUE(value.ToOffset(TimeSpan::Zero).EqualsExact(sameInstant));
    EXPECT_TRUE(sameInstant.ToLocalTime().EqualsExact(value));
    // The addition runs first, and the subtraction then compares instants, so the differing
    // offsets cancel out and one minute remains.
    EXPECT_EQ(value + TimeSpan::FromMinutes(1) - sameInstant, TimeSpan::FromMinutes(1));
    EXPECT_EQ(value.ToString(), "05/01/2024 12:00:00 +02:00");
}

TEST(DateTimeOffsetTest, OffsetsMustBeConsistentAndInRange) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    const DateTime wall(2024, 5, 1, 12, 0, 0);
    EXPECT_EQ(DateTimeOffset(wall, TimeSpan::FromHours(-3)).UtcDateTime(),
              DateTime(2024, 5, 1, 15, 0, 0));
    // A UTC date allows only a zero offset, and a local date only the offset of the device zone,
    // here two hours.
    EXPECT_THROW(DateTimeOffset(DateTime::SpecifyKind(wall, Kind::Utc), TimeSpan::FromHours(1)),
                 std::invalid_argument);
    EXPECT_THROW(DateTimeOffset(DateTime::SpecifyKind(wall, Kind::Local), TimeSpan::FromHours(1)),
                 std::invalid_argument);
    EXPECT_NO_THROW(
        DateTimeOffset(DateTime::SpecifyKind(wall, Kind::Local), TimeSpan::FromHours(2)));
    // An offset must be in whole minutes, and 15 hours is too far from UTC. The two faults throw
    // different exceptions.
    EXPECT_THROW(DateTimeOffset(wall, TimeSpan::FromSeconds(30)), std::invalid_argument);
    EXPECT_THROW(DateTimeOffset(wall, TimeSpan::FromHours(15)), std::out_of_range);
    // The offset is valid, but the UTC instant would fall an hour before the earliest date.
    EXPECT_THROW(DateTimeOffset(DateTime::MinValue, TimeSpan::FromHours(1)), std::out_of_range);
    EXPECT_THROW(DateTimeOffset(DateTime::SpecifyKind(DateTime::MinValue, Kind::Local)),
                 std::out_of_range);
}

TEST(DateTimeOffsetTest, NowComesFromTheDeviceClockAndZone) {
    // At -4 the clock's 02:00 UTC on 1 May is 22:00 on 30 April, so a mistake in the date shows as
    // well as one in the hour.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(-4));
    auto clock = DeviceClockOverrideScope::Fixed(DateTime(2024, 5, 1, 2, 0, 0, Kind::Utc));
    EXPECT_TRUE(DateTimeOffset::UtcNow().EqualsExact(
        DateTimeOffset(DateTime(2024, 5, 1, 2, 0, 0), TimeSpan::Zero)));
    DateTimeOffset now = DateTimeOffset::Now();
    EXPECT_EQ(now.Offset(), TimeSpan::FromHours(-4));
    EXPECT_EQ(now.DateTime(), DateTime(2024, 4, 30, 22, 0, 0));
    EXPECT_EQ(now.ToUnixTimeSeconds(), DateTime(2024, 5, 1, 2, 0, 0).ToUnixSeconds());
}

}  // namespace
}  // namespace pev
