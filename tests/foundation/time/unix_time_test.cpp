/*
 * Converts wall times to Unix seconds and back, and compares the results with fixed numbers. A
 * TimeZoneOverrideScope pins the device zone wherever local time matters, so the outcome does not
 * depend on the machine. The first table ends with both limits of the calendar, and the range test
 * steps over each of them by one second.
 */
#include "foundation/time/unix_time.h"

#include <gtest/gtest.h>

#include "foundation/time/date_time_common.h"
#include "platform/base/time_zone.h"

namespace pev {
namespace {

using DateTimeSerializer::Timestamp;

TEST(UnixTimeTest, KindDecidesHowAWallTimeIsRead) {
    struct Case {
        const char* label;
        double offsetHours;
        DateTime value;
        std::int64_t expected;
    };
    const DateTime epochWall(1970, 1, 1, 0, 0, 0);
    // A zone's offset is subtracted from a local wall time: midnight at +3 h is 3 * 3600 = 10'800
    // s before the epoch, at -5.5 h it is 19'800 s after. Half a second before the epoch is -0.5,
    // which rounds down to -1, where cutting toward zero would give 0.
    const Case cases[] = {
        {"utc epoch", 3, Common::UnixEpoch(), 0},
        {"local epoch, zone ahead", 3, DateTime::SpecifyKind(epochWall, DateTimeKind::Local),
         -10'800},
        {"unspecified counts as local", 3, epochWall, -10'800},
        {"local epoch, zone behind", -5.5, DateTime::SpecifyKind(epochWall, DateTimeKind::Local),
         19'800},
        {"utc ignores the zone", -5.5, DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
         1'704'067'200},
        {"fraction dropped", 0, DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc), 1},
        {"fraction before the epoch rounds to the earlier second", 0,
         DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), -1},
        {"smallest utc", 0, Common::MinValueUtc(), -62'135'596'800},
        {"largest utc", 0, Common::MaxValueUtc(), 253'402'300'799},
    };
    for (const auto& c : cases) {
        TimeZoneOverrideScope zone(TimeSpan::FromHours(c.offsetHours));
        EXPECT_EQ(Timestamp::ToUnixTimeSeconds(c.value), c.expected) << c.label;
        EXPECT_EQ(Extensions::ToUnixTimeSeconds(c.value), c.expected) << c.label;
    }
}

TEST(UnixTimeTest, FromUnixSecondsRoundTrips) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(2));

    const DateTime utc = Timestamp::FromUnixTimeSecondsUtc(0);
    EXPECT_EQ(utc, Common::UnixEpoch());
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Timestamp::ToUnixTimeSeconds(utc), 0);

    const DateTime local = Timestamp::FromUnixTimeSecondsLocal(1'704'067'200);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Midnight UTC shows as 02:00 in the +2 h zone. Equality here ignores the kind, which is why
    // the kind has its own check.
    EXPECT_EQ(local, DateTime(2024, 1, 1, 2, 0, 0));
    EXPECT_EQ(Timestamp::ToUnixTimeSeconds(local), 1'704'067'200);

    const DateTimeOffset offset = Timestamp::FromUnixTimeSeconds(1'704'067'200);
    EXPECT_EQ(offset.Offset(), TimeSpan::Zero);
    EXPECT_EQ(offset.UtcDateTime(), DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Timestamp::ToUnixTimeSeconds(offset), 1'704'067'200);
    // The value's own +5 h counts, not the +2 h device zone: 05:00 less 5 h is midnight UTC.
    EXPECT_EQ(Timestamp::ToUnixTimeSeconds(
                  DateTimeOffset(DateTime(2024, 1, 1, 5, 0, 0), TimeSpan::FromHours(5))),
              1'704'067'200);
}

TEST(UnixTimeTest, SecondsOutsideTheCalendarAreRefused) {
    EXPECT_THROW(Timestamp::FromUnixTimeSecondsUtc(253'402'300'800), std::out_of_range);
    EXPECT_THROW(Timestamp::FromUnixTimeSecondsUtc(-62'135'596'801), std::out_of_range);
}

TEST(UnixTimeTest, TimeZoneOffsetIsTheDeviceZoneNow) {
    TimeZoneOverrideScope zone(TimeSpan::FromMinutes(-150));
    EXPECT_EQ(Common::TimeZoneOffset(), TimeSpan::FromMinutes(-150));
    EXPECT_EQ(Common::UnixEpoch().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Common::MinValueUtc().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Common::MaxValueUtc().Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace pev
