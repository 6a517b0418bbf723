/*
 * Checks where work handed to the engine scheduler runs: inside the call when the caller is
 * already in the main thread's context, otherwise posted and run by the next frame. The fixture
 * records the main context in SetUp, and a test moves a caller out of it either with a worker
 * thread or with a scope that installs another context. Posted work then waits until the app runs
 * a frame.
 */
#include "foundation/async/sync_context_util.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/tasks/synchronization_context.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

class SyncContextUtilTest : public ::testing::Test {
  protected:
    // The fixture's members exist before SetUp runs, so the app and its loop are in place on this
    // thread when the context is recorded.
    void SetUp() override { SyncContextUtil::Initialize(); }

    // Runs `fn` on a thread of its own and waits for it.
    template <class F>
    static void OnWorker(F fn) {
        // The join lets the callback capture test locals by reference and lets the test read what
        // it wrote without a lock.
        std::thread worker(fn);
        worker.join();
    }

    test::TestApp app;
    test::LogCapture logs;
};

TEST_F(SyncContextUtilTest, TheHookRecordsTheMainThreadsContextSchedulerAndId) {
    EXPECT_EQ(SyncContextUtil::EngineSynchronizationContext(), app.Loop().Context());
    EXPECT_EQ(SyncContextUtil::EngineThreadId(), std::this_thread::get_id());
    ASSERT_NE(SyncContextUtil::EngineTaskScheduler(), nullptr);
    EXPECT_TRUE(SyncContextUtil::EngineTaskScheduler()->IsCurrent());
    EXPECT_TRUE(SyncContextUtil::IsCurrentlyInEngineContext());

    // Starts as true so that the check below fails if the worker did not write its answer.
    bool onWorker = true;
    OnWorker([&] { onWorker = SyncContextUtil::IsCurrentlyInEngineContext(); });
    EXPECT_FALSE(onWorker);

    // Identity of the context, not the thread: another context on the main thread is "elsewhere".
    tasks::SynchronizationContextScope other(tasks::SynchronizationContext::Create());
    EXPECT_FALSE(SyncContextUtil::IsCurrentlyInEngineContext());
}

TEST_F(SyncContextUtilTest, InTheMainContextEveryFormRunsBeforeReturning) {
    int calls = 0;
    SyncContextUtil::RunOnEngineScheduler([&] { ++calls; });
    // The count goes 1, then 1 + 10 = 11, then 12 for the form that returns a value.
    SyncContextUtil::RunOnEngineScheduler([&](int step) { calls += step; }, 10);
    auto value = SyncContextUtil::RunOnEngineScheduler([&] { return ++calls; });
    EXPECT_EQ(calls, 12);
    ASSERT_TRUE(value.IsCompletedSuccessfully());
    EXPECT_EQ(value.GetResult(), 12);

    // Inline, a failure reaches the caller.
    EXPECT_THROW(
        SyncContextUtil::RunOnEngineScheduler([]() -> int { throw std::runtime_error("inline"); }),
        std::runtime_error);
}

TEST_F(SyncContextUtilTest, ElsewhereEveryFormIsPostedToTheNextFrame) {
    std::thread::id ranOn;
    int sum = 0;
    tasks::Task<int> value;
    OnWorker([&] {
        // These references bind to the test's own locals, not to the worker's closure, so they are
        // still valid when the frame runs the posted work after the thread has gone.
        SyncContextUtil::RunOnEngineScheduler([&] { ranOn = std::this_thread::get_id(); });
        SyncContextUtil::RunOnEngineScheduler([&](int step) { sum += step; }, 7);
        value = SyncContextUtil::RunOnEngineScheduler([] { return 42; });
    });
    EXPECT_EQ(sum, 0);
    EXPECT_FALSE(value.IsCompleted());

    app.RunFrame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(sum, 7);
    ASSERT_TRUE(value.IsCompletedSuccessfully());
    EXPECT_EQ(value.GetResult(), 42);
}

TEST_F(SyncContextUtilTest, APostedValueFunctionThatFailsFaultsItsTaskWithThatFailure) {
    tasks::Task<int> value;
    {
        // Another context on the same thread is enough to take the posting path. The scope closes
        // before the frame runs.
        tasks::SynchronizationContextScope other(tasks::SynchronizationContext::Create());
        value = SyncContextUtil::RunOnEngineScheduler(
            []() -> int { throw std::runtime_error("posted failure"); });
    }
    EXPECT_FALSE(value.IsCompleted());
    app.RunFrame();

    ASSERT_TRUE(value.IsFaulted());
    EXPECT_THROW(
        {
            try {
                value.GetResult();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "posted failure");
                // Rethrown after the text check so that the surrounding EXPECT_THROW still sees
                // the exception.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace pev
