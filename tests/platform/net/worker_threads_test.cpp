/*
 * Checks that a pool runs a short job beside a blocked one, keeps to its thread limit, and lets
 * running jobs end before its destructor returns. The jobs report through atomics, which the tests
 * poll for up to 60 s.
 */
#include "platform/net/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace pev::net {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThreadsTest, ShortJobDoesNotQueueBehindALongOne) {
    WorkerThreads pool("test", 4);
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> shortDone{false};
    pool.Run([released] { released.wait(); });
    pool.Run([&] { shortDone = true; });
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!shortDone && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(shortDone);
    // Set only after the check, so the first job holds its thread for as long as the second is
    // waited for.
    release.set_value();
}

TEST(WorkerThreadsTest, StaysWithinItsThreadLimitAndFinishesRunningJobsOnDestruction) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    {
        WorkerThreads pool("test", 2);
        for (int i = 0; i < 2; ++i) {
            pool.Run([&] {
                ++started;
                std::this_thread::sleep_for(50ms);
                ++finished;
            });
        }
        // Both running before the pool goes (a busy machine may start them late).
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (started < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(started, 2);
        EXPECT_LE(pool.ThreadCount(), 2u);
    }
    // Read after the pool's destructor: had it not waited out the 50 ms sleeps, the count could
    // still be below 2.
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace pev::net
