/*
 * Exercises the default clock against a fixed device time and a fixed zone, so that every expected
 * value is exact. The device clock feeds the plain readings until a mock is set; the mock then
 * replaces them, while the readings with "Actual" in their name stay with the device. Further
 * tests cover which instant supplies the zone offset and when network time counts as in use, which
 * depends on a stored preference and the chosen option together.
 */
#include "foundation/time/default_date_time_now_provider.h"

#include <gtest/gtest.h>

#include "foundation/time/pev_util.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"
#include "platform/engine/preferences.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

class DefaultDateTimeNowProviderTest : public ::testing::Test {
  protected:
    // The device says 2024-03-10 22:30 UTC in a zone two hours ahead.
    DeviceClockOverrideScope device_ =
        DeviceClockOverrideScope::Fixed(DateTime(2024, 3, 10, 22, 30, 0, DateTimeKind::Utc));
    // Both overrides are declared before the clock, so they are in force when it is constructed
    // and outlast it on destruction.
    TimeZoneOverrideScope zone_{TimeSpan::FromHours(2)};
    DefaultDateTimeNowProvider clock_;
};

TEST_F(DefaultDateTimeNowProviderTest, InstanceIsCreatedOnceAndKept) {
    const auto& first = DefaultDateTimeNowProvider::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), DefaultDateTimeNowProvider::Instance().get());
}

// Two hours on from 22:30 is 00:30 the next day, so Now and Today must both give 11 March while
// UtcNow stays on the 10th. The kind is checked separately, because the expected local values are
// built without one.
TEST_F(DefaultDateTimeNowProviderTest, WithoutMockEverythingFollowsTheDevice) {
    const DateTime device(2024, 3, 10, 22, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(clock_.UtcNow(), device);
    EXPECT_EQ(clock_.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock_.UtcNowTimestamp(), 1'710'109'800);
    EXPECT_EQ(clock_.Now(), DateTime(2024, 3, 11, 0, 30, 0));
    EXPECT_EQ(clock_.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock_.Today(), DateTime(2024, 3, 11));
    EXPECT_EQ(clock_.Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock_.ActualUtcNow(), device);
    EXPECT_DOUBLE_EQ(clock_.Timeout(), 1.0);
}

// The mock is a UTC instant and still gets the zone offset: 23:00 on 1 June becomes 01:00 on 2
// June, which also moves Today. Setting nullopt removes the mock and UtcNow returns to the device.
TEST_F(DefaultDateTimeNowProviderTest, MockDrivesNowButNotTheActualClock) {
    const DateTime mock(2030, 6, 1, 23, 0, 0, DateTimeKind::Utc);
    clock_.SetMockUtcNow(mock);

    EXPECT_EQ(clock_.MockUtcNow(), mock);
    EXPECT_EQ(clock_.UtcNow(), mock);
    EXPECT_EQ(clock_.UtcNowTimestamp(), 1'906'585'200);
    EXPECT_EQ(clock_.Now(), DateTime(2030, 6, 2, 1, 0, 0));
    EXPECT_EQ(clock_.Today(), DateTime(2030, 6, 2));

    const DateTime device(2024, 3, 10, 22, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(clock_.ActualUtcNow(), device);
    EXPECT_EQ(clock_.ActualUtcNowTimestamp(), 1'710'109'800);
    EXPECT_EQ(clock_.ActualNow(), DateTime(2024, 3, 11, 0, 30, 0));
    EXPECT_EQ(clock_.ActualNow().Kind(), DateTimeKind::Local);

    clock_.SetMockUtcNow(std::nullopt);
    EXPECT_FALSE(clock_.MockUtcNow().has_value());
    EXPECT_EQ(clock_.UtcNow(), device);
}

TEST_F(DefaultDateTimeNowProviderTest, NowUsesTheOffsetOfTheCurrentInstantOnly) {
    // A zone that is two hours ahead only from 2025 on: the mock lies in 2030, the device
    // in 2024, and the offset is the one in force at the device's instant.
    TimeZoneOverrideScope zone([](const DateTime& utc) {
        return utc.Year() >= 2025 ? TimeSpan::FromHours(2) : TimeSpan::Zero;
    });
    clock_.SetMockUtcNow(DateTime(2030, 6, 1, 23, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock_.Now(), DateTime(2030, 6, 1, 23, 0, 0));
}

TEST_F(DefaultDateTimeNowProviderTest, NetworkTimeIsOffOnlyForATesterOnTheDeviceClock) {
    struct Case {
        bool testUser;
        TestUserTimeOption option;
        bool expected;
    };
    const Case cases[] = {
        {false, TestUserTimeOption::NetworkTime, true},
        {false, TestUserTimeOption::DeviceTime, true},
        {false, TestUserTimeOption::DeviceTimeAsNetworkTime, true},
        {true, TestUserTimeOption::NetworkTime, true},
        {true, TestUserTimeOption::DeviceTime, false},
        {true, TestUserTimeOption::DeviceTimeAsNetworkTime, true},
    };
    // Checks the initial option, so it has to come before the loop, which changes it on the shared
    // clock.
    EXPECT_EQ(clock_.TestUserTimeOption(), TestUserTimeOption::NetworkTime);
    for (const auto& c : cases) {
        // Made before the flag is stored and gone before the next row, so each row sets up its own
        // tester state.
        test::TempDataFolder data;
        if (c.testUser) engine::Preferences::SetInt(PevUtil::kTestButtonsKey, 1);
        clock_.SetTestUserTimeOption(c.option);
        EXPECT_EQ(clock_.IsUsingNetworkTime(), c.expected)
            << "test user " << c.testUser << ", option " << static_cast<int>(c.option);
    }
}

// The callback says tester, but no flag is stored in the preferences. With DeviceTime chosen,
// consulting the callback would turn network time off; the result stays true and the call count
// zero.
TEST_F(DefaultDateTimeNowProviderTest, TheStoredTestUserCheckIsNotConsulted) {
    test::TempDataFolder data;
    int calls = 0;
    clock_.SetIsTestUser([&] {
        ++calls;
        return true;
    });
    clock_.SetTestUserTimeOption(TestUserTimeOption::DeviceTime);
    EXPECT_TRUE(clock_.IsUsingNetworkTime());
    EXPECT_EQ(clock_.UtcNow(), DeviceClock::UtcNow());
    EXPECT_EQ(calls, 0);
    // The callback is still kept and handed back. Calling it raises the counter, so this must
    // follow the check for zero calls.
    ASSERT_TRUE(clock_.IsTestUser());
    EXPECT_TRUE(clock_.IsTestUser()());
}

}  // namespace
}  // namespace pev
