/*
 * Checks the device clock against the system clock, then under fixed and skewed overrides. An
 * override lasts as long as its scope object, and the end of an inner scope brings the outer one
 * back. Where local time matters the time zone is overridden too, so the results do not depend on
 * the machine's zone.
 */
#include "platform/base/device_clock.h"

#include "platform/base/time_zone.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pev {
namespace {

using Kind = DateTimeKind;

std::int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(DeviceClockTest, ReadsTheSystemClockWithKinds) {
    // Reading the system clock on both sides gives bounds that hold even if a second ticks over
    // during the test.
    std::int64_t before = SystemUnixSeconds();
    DateTime utc = DeviceClock::UtcNow();
    std::int64_t after = SystemUnixSeconds();
    EXPECT_EQ(utc.Kind(), Kind::Utc);
    EXPECT_GE(utc.ToUnixSeconds(), before);
    EXPECT_LE(utc.ToUnixSeconds(), after);

    TimeZoneOverrideScope zone(TimeSpan::FromHours(3));
    DateTime now = DeviceClock::Now();
    EXPECT_EQ(now.Kind(), Kind::Local);
    // UtcNow is read after now, so the difference is three hours less the time between the two
    // calls: never above 180 minutes, and above 179 unless the test stalls for a minute.
    TimeSpan ahead = now - DeviceClock::UtcNow();
    EXPECT_GT(ahead, TimeSpan::FromMinutes(179));
    EXPECT_LE(ahead, TimeSpan::FromHours(3));
}

TEST(DeviceClockTest, FixedInstantStaysUntilMoved) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));
    auto clock = DeviceClockOverrideScope::Fixed(DateTime(2024, 5, 1, 23, 30, 0, Kind::Utc));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 5, 1, 23, 30, 0));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 5, 1, 23, 30, 0));
    // 23:30 UTC plus two hours is 01:30 on the next day, so Today must follow the local date and
    // not the UTC one.
    EXPECT_EQ(DeviceClock::Now(), DateTime(2024, 5, 2, 1, 30, 0));
    EXPECT_EQ(DeviceClock::Today(), DateTime(2024, 5, 2));
    EXPECT_EQ(DeviceClock::Today().Kind(), Kind::Local);

    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 5, 2, 0, 15, 0));
    // A local instant is the wall time of the device zone.
    clock.SetUtcNow(DateTime(2024, 6, 1, 12, 0, 0, Kind::Local));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 6, 1, 10, 0, 0));
}

TEST(DeviceClockTest, SkewShiftsTheRealClock) {
    auto clock = DeviceClockOverrideScope::Skewed(TimeSpan::FromDays(-3));
    std::int64_t expected = SystemUnixSeconds() - 3 * 86400;
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()),
                static_cast<double>(expected), 2.0);
    // On a skewed clock Advance adds to the skew: -3 days becomes -2, which is expected + 86400.
    clock.Advance(TimeSpan::FromDays(1));
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()),
                static_cast<double>(expected + 86400), 2.0);
    // SetSkew replaces the skew instead of adding to it, so the result is one hour ahead of the
    // real clock.
    clock.SetSkew(TimeSpan::FromHours(1));
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()),
                static_cast<double>(SystemUnixSeconds() + 3600), 2.0);
}

TEST(DeviceClockTest, ScopesNestAndRestore) {
    {
        auto outer = DeviceClockOverrideScope::Skewed(TimeSpan::FromDays(365));
        {
            auto inner = DeviceClockOverrideScope::Fixed(DateTime(2000, 1, 1, Kind::Utc));
            EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2000, 1, 1));
        }
        EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()),
                    static_cast<double>(SystemUnixSeconds() + 365 * 86400), 2.0);
    }
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()),
                static_cast<double>(SystemUnixSeconds()), 2.0);
}

}  // namespace
}  // namespace pev
