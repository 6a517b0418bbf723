/*
 * Checks two timer queues: one whose clock moves only when Advance is called, and one that follows
 * real time. The manual tests schedule callbacks, advance by chosen amounts and compare the order
 * of firing, while the steady test waits on a promise with a time limit.
 */
#include "platform/tasks/timer_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace pev::tasks {
namespace {

using std::chrono::milliseconds;

TEST(ManualTimerQueue, FiresInDeadlineOrderIncludingTimersAddedWhileAdvancing) {
    auto queue = std::make_shared<ManualTimerQueue>();
    std::vector<std::string> fired;
    queue->Schedule(milliseconds(30), [&] { fired.push_back("30"); });
    queue->Schedule(milliseconds(10), [&] {
        // During a callback the clock shows that timer's own deadline, 10, and not the 25 being
        // advanced to. The timer added here is thus due at 10 + 5 = 15 and still fires within the
        // same advance.
        fired.push_back("10@" + std::to_string(queue->Now() / milliseconds(1)));
        queue->Schedule(milliseconds(5), [&] { fired.push_back("15"); });
    });
    // Shares its deadline with the timer before it; equal deadlines fire in the order they were
    // scheduled.
    queue->Schedule(milliseconds(10), [&] { fired.push_back("10b"); });
    const auto dropped = queue->Schedule(milliseconds(20), [&] { fired.push_back("20"); });
    EXPECT_TRUE(queue->Cancel(dropped));
    EXPECT_FALSE(queue->Cancel(dropped));
    queue->Advance(milliseconds(25));
    EXPECT_EQ(fired, (std::vector<std::string>{"10@10", "10b", "15"}));
    EXPECT_EQ(queue->Now(), milliseconds(25));
    queue->Advance(milliseconds(5));
    EXPECT_EQ(fired.back(), "30");
    EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST(ManualTimerQueue, ATimerDueNowWaitsForTheNextAdvance) {
    ManualTimerQueue queue;
    bool fired = false;
    queue.Schedule(milliseconds(0), [&] { fired = true; });
    EXPECT_FALSE(fired);
    // Even an advance of zero fires what is due, while Schedule itself never runs the callback.
    queue.Advance(milliseconds(0));
    EXPECT_TRUE(fired);
}

TEST(SteadyTimerQueue, FiresOnAWorkerAfterTheDelay) {
    SteadyTimerQueue queue;
    std::promise<std::chrono::nanoseconds> fired;
    const auto start = queue.Now();
    queue.Schedule(milliseconds(20), [&] { fired.set_value(queue.Now()); });
    auto future = fired.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_GE(future.get() - start, milliseconds(20));
    bool late = false;
    EXPECT_TRUE(queue.Cancel(queue.Schedule(milliseconds(50), [&] { late = true; })));
}

}  // namespace
}  // namespace pev::tasks
