/*
 * Times callables with both factories of Timed and checks the elapsed time, the kept result and
 * the passed input. The device clock is overridden to tell the two time sources apart. Create
 * follows that clock, CreateAccurate does not.
 */
#include "foundation/time_spent/timed.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/device_clock.h"

namespace pev {
namespace {

void Sleep20ms() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(TimedTest, CreateReadsTheDeviceClockAndCreateAccurateAStopwatch) {
    // A stopped device clock sees no time pass; the stopwatch does.
    const auto device = DeviceClockOverrideScope::Fixed(DateTime(2024, 1, 1, DateTimeKind::Utc));
    int runs = 0;
    const auto byClock = Timed<>::Create([&] {
        ++runs;
        Sleep20ms();
    });
    EXPECT_EQ(byClock.ElapsedTime(), TimeSpan::Zero);
    const auto byStopwatch = Timed<>::CreateAccurate([&] {
        ++runs;
        Sleep20ms();
    });
    // A sleep may last longer than asked but not shorter, so only the lower bound is checked.
    EXPECT_GE(byStopwatch.ElapsedTime(), TimeSpan::FromMilliseconds(20));
    // Each factory runs its callable exactly once.
    EXPECT_EQ(runs, 2);

    // The device clock running again: the same sleep shows.
    const auto skewed = DeviceClockOverrideScope::Skewed(TimeSpan::FromDays(1));
    // The one-day skew shifts start and end alike, so it cancels out of the difference.
    EXPECT_GE(Timed<>::Create([] { Sleep20ms(); }).ElapsedTime(), TimeSpan::FromMilliseconds(20));
}

TEST(TimedTest, TheValueFormsKeepTheResultAndTakeAnInput) {
    const auto square = Timed<int>::Create([](int x) { return x * x; }, 12);
    EXPECT_EQ(square.Value(), 144);
    EXPECT_GE(square.ElapsedTime(), TimeSpan::Zero);

    const auto text = Timed<std::string>::CreateAccurate([] { return std::string("done"); });
    EXPECT_EQ(text.Value(), "done");

    std::string seen;
    Timed<>::CreateAccurate([&](const std::string& input) { seen = input; }, std::string("input"));
    EXPECT_EQ(seen, "input");
}

}  // namespace
}  // namespace pev
