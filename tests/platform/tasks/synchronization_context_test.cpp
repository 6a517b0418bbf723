/*
 * Checks a work queue that takes callables from any thread and runs them on the thread that calls
 * ExecutePending. Posting and draining are separate steps, so the tests post first, drain
 * explicitly and then compare the returned count with the effects. The other tests cover which
 * context counts as the main one, and what closing does to queued and later work.
 */
#include "platform/tasks/synchronization_context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::tasks {
namespace {

TEST(SynchronizationContext, PostsFromManyThreadsRunOnTheDrainingThreadInPerThreadOrder) {
    auto context = SynchronizationContext::Create();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offThread{0};
    const auto self = std::this_thread::get_id();
    std::vector<std::thread> threads;
    // The lambdas write to seen without a lock. That works because they all run on the one
    // draining thread, and because the outer vector has its full size before any thread starts.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                context->Post([&, t, i] {
                    if (std::this_thread::get_id() != self) ++offThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Joining first means that all 4 * 200 = 800 items are queued, so a single drain must return
    // exactly that count.
    for (auto& th : threads) th.join();
    EXPECT_EQ(context->ExecutePending(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(offThread.load(), 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(s[i], i);
    }
}

TEST(SynchronizationContext, AFailingItemIsLoggedAndTheDrainGoesOn) {
    test::TestApp app;  // wires the task library's failures to the engine log
    test::LogCapture log;
    auto context = SynchronizationContext::Create();
    int ran = 0;
    context->Post([] { throw std::runtime_error("posted work failed"); });
    context->Post([&] { ++ran; });
    // The failing item counts as executed too, hence 2.
    EXPECT_EQ(context->ExecutePending(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("posted work failed"));
}

TEST(SynchronizationContext, IdentityNotThreadDecidesTheMainContext) {
    test::TestApp app;
    EXPECT_TRUE(SynchronizationContext::IsOnMainContext());
    // Starts as true, so a false afterwards shows that the worker really stored its answer.
    bool onWorker = true;
    std::thread([&] { onWorker = SynchronizationContext::IsOnMainContext(); }).join();
    EXPECT_FALSE(onWorker);
    {
        // Makes another context current on the same thread. The thread id still matches the main
        // one, yet the answer is no until the scope ends and the main context is current again.
        SynchronizationContextScope other(SynchronizationContext::Create());
        EXPECT_FALSE(SynchronizationContext::IsOnMainContext());
        EXPECT_EQ(SynchronizationContext::MainThreadId(), std::this_thread::get_id());
    }
    EXPECT_TRUE(SynchronizationContext::IsOnMainContext());
}

TEST(SynchronizationContext, CloseDropsQueuedWorkAndRefusesMore) {
    auto context = SynchronizationContext::Create();
    auto owned = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owned;
    bool ran = false;
    // The closure becomes the only owner of the value, so watch expires when the queue destroys
    // the closure, whether or not it ran.
    EXPECT_TRUE(context->Post([owned = std::move(owned), &ran] { ran = true; }));
    context->Close();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(context->Post([&] { ran = true; }));
    EXPECT_EQ(context->ExecutePending(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace pev::tasks
