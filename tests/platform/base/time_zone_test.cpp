/*
 * Tests how the UTC offset is found for an instant or a wall time. An override scope, holding a
 * fixed span or a rule from UTC to offset, answers while it lives; without one the answer comes
 * from the process's own zone, which the tests steer through TZ. Offsets then feed the conversions
 * between local and universal time. Scopes change state shared by the whole process, so they must
 * end in reverse order of their creation.
 */
#include "platform/base/time_zone.h"

#include "platform/base/device_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace pev {
namespace {

using Kind = DateTimeKind;

// A central-European-like rule: +1 h, and +2 h from 2024-03-31 01:00 UTC to 2024-10-27
// 01:00 UTC.
TimeSpan EuropeLike(const DateTime& utc) {
    // The two limits are instants in UTC, built once on the first call.
    static const DateTime summerStart(2024, 3, 31, 1, 0, 0, Kind::Utc);
    static const DateTime summerEnd(2024, 10, 27, 1, 0, 0, Kind::Utc);
    // The start belongs to summer and the end does not, so 01:00:00 UTC on 31 March already gives
    // +2 h.
    return utc >= summerStart && utc < summerEnd ? TimeSpan::FromHours(2) : TimeSpan::FromHours(1);
}

// Points the process at a POSIX zone rule while alive (no zone database needed).
class SystemZoneScope {
  public:
    explicit SystemZoneScope(const char* tz) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid afterwards.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it the conversion functions could go on using
        // the earlier zone.
        tzset();
    }
    ~SystemZoneScope() {
        // A TZ that was not set at all is removed again, since an empty TZ is a different setting
        // from none.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

TEST(TimeZoneTest, FixedOverrideAnswersEverywhere) {
    // 330 minutes is +5:30, an offset that is not a whole number of hours. A fixed span ignores
    // both the date and the kind.
    TimeZoneOverrideScope zone(TimeSpan::FromMinutes(330));
    EXPECT_EQ(TimeZone::CurrentUtcOffset(), TimeSpan::FromMinutes(330));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(1990, 1, 1, Kind::Utc)), TimeSpan::FromMinutes(330));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(1990, 7, 1, Kind::Local)), TimeSpan::FromMinutes(330));
}

TEST(TimeZoneTest, DaylightSavingRuleGivesOffsetsByInstantAndWallTime) {
    TimeZoneOverrideScope zone(EuropeLike);
    struct Case {
        DateTime value;
        double expectedHours;
    };
    // Utc values are instants and go straight to the rule. Local and Unspecified values are wall
    // times, so the offset must fit the instant it leads to: 03:00 on 31 March less 2 h is 01:00
    // UTC, where +2 h begins. For 02:30 that day, +1 h leads to 01:30 UTC in summer and +2 h to
    // 00:30 UTC in winter, so neither fits.
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, Kind::Utc), 1},
        {DateTime(2024, 7, 15, 12, 0, 0, Kind::Utc), 2},
        {DateTime(2024, 3, 31, 0, 59, 59, Kind::Utc), 1},
        {DateTime(2024, 3, 31, 1, 0, 0, Kind::Utc), 2},
        {DateTime(2024, 7, 15, 12, 0, 0, Kind::Local), 2},
        {DateTime(2024, 7, 15, 12, 0, 0, Kind::Unspecified), 2},
        {DateTime(2024, 3, 31, 1, 59, 0, Kind::Local), 1},
        {DateTime(2024, 3, 31, 3, 0, 0, Kind::Local), 2},
        // 02:30 never happens on the spring day and happens twice on the autumn day: the
        // standard (smaller) offset is used for both.
        {DateTime(2024, 3, 31, 2, 30, 0, Kind::Local), 1},
        {DateTime(2024, 10, 27, 2, 30, 0, Kind::Local), 1},
        {DateTime(2024, 10, 27, 1, 59, 0, Kind::Local), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.Ticks());
        EXPECT_EQ(TimeZone::UtcOffsetAt(c.value), TimeSpan::FromHours(c.expectedHours));
    }

    DateTime summerWall(2024, 7, 15, 12, 0, 0, Kind::Local);
    EXPECT_EQ(summerWall.ToUniversalTime(), DateTime(2024, 7, 15, 10, 0, 0));
    // Going to universal time and back must return the same wall time, so both directions have to
    // pick the same offset.
    EXPECT_EQ(summerWall.ToUniversalTime().ToLocalTime(), summerWall);
    EXPECT_EQ(DateTime(2024, 12, 24, 18, 0, 0, Kind::Utc).ToLocalTime(),
              DateTime(2024, 12, 24, 19, 0, 0));
}

TEST(TimeZoneTest, CurrentOffsetFollowsTheDeviceClock) {
    TimeZoneOverrideScope zone(EuropeLike);
    // The current offset depends on the present instant, so the clock is fixed in July and then
    // moved to November, past the end of summer time.
    auto clock = DeviceClockOverrideScope::Fixed(DateTime(2024, 7, 1, 0, 0, 0, Kind::Utc));
    EXPECT_EQ(TimeZone::CurrentUtcOffset(), TimeSpan::FromHours(2));
    clock.SetUtcNow(DateTime(2024, 11, 1, 0, 0, 0, Kind::Utc));
    EXPECT_EQ(TimeZone::CurrentUtcOffset(), TimeSpan::FromHours(1));
}

TEST(TimeZoneTest, ScopesNestAndRestore) {
    // Pins the zone underneath to UTC, so the last check does not depend on the machine that runs
    // the test.
    SystemZoneScope system("UTC0");
    const DateTime instant(2024, 1, 1, 0, 0, 0, Kind::Utc);
    {
        TimeZoneOverrideScope outer(TimeSpan::FromHours(2));
        {
            TimeZoneOverrideScope inner(TimeSpan::FromHours(-5));
            EXPECT_EQ(TimeZone::UtcOffsetAt(instant), TimeSpan::FromHours(-5));
        }
        EXPECT_EQ(TimeZone::UtcOffsetAt(instant), TimeSpan::FromHours(2));
    }
    // With both scopes gone, the answer comes from the system zone again, here zero.
    EXPECT_EQ(TimeZone::UtcOffsetAt(instant), TimeSpan::Zero);
}

TEST(TimeZoneTest, SystemZoneIsDaylightSavingAware) {
    // POSIX counts hours west of Greenwich, so "CET-1" means UTC+1. Summer runs from the last
    // Sunday of March, at 02:00 by default, to the last Sunday of October at 03:00. In 2024 it
    // starts on 31 March at 01:00 UTC.
    SystemZoneScope system("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 1, 15, 12, 0, 0, Kind::Utc)),
              TimeSpan::FromHours(1));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 7, 15, 12, 0, 0, Kind::Utc)),
              TimeSpan::FromHours(2));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 3, 31, 0, 59, 0, Kind::Utc)),
              TimeSpan::FromHours(1));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 3, 31, 1, 0, 0, Kind::Utc)),
              TimeSpan::FromHours(2));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 7, 15, 12, 0, 0, Kind::Local)),
              TimeSpan::FromHours(2));
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, Kind::Local).ToUniversalTime(),
              DateTime(2024, 7, 15, 10, 0, 0));

    // Replaces the zone while the first scope is still alive. This one is destroyed first and puts
    // the CET rule back, then the first restores the value from before the test.
    SystemZoneScope west("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 1, 15, 12, 0, 0, Kind::Utc)),
              TimeSpan::FromHours(-5));
    EXPECT_EQ(TimeZone::UtcOffsetAt(DateTime(2024, 7, 15, 12, 0, 0, Kind::Utc)),
              TimeSpan::FromHours(-4));
}

}  // namespace
}  // namespace pev
