/*
 * Checks cancellation from both ends: sources that cancel at once, after a delay or through a
 * parent, and tokens that are polled, throw or run registered callbacks. Callbacks note their
 * order, count or thread in local variables, which are compared after the cancel. Delays run on an
 * app clock advanced by hand, while the last test uses a real second thread to overlap a running
 * callback with its removal.
 */
#include "platform/tasks/cancellation_token.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/tasks/aggregate_exception.h"
#include "platform/tasks/task_exceptions.h"
#include "support/test_app.h"

namespace pev::tasks {
namespace {

TEST(CancellationToken, TheDefaultTokenCanNeverBeCancelledAndAFixedOneAlwaysIs) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    bool ran = false;
    // Registering on a token that cannot be cancelled is allowed; the callback just does not run.
    auto reg = none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(none == CancellationToken::None());

    CancellationToken canceled(true);
    EXPECT_TRUE(canceled.IsCancellationRequested());
    EXPECT_THROW(canceled.ThrowIfCancellationRequested(), OperationCanceledException);
    // A token fixed to false behaves like the default one: it can't be cancelled later either.
    EXPECT_FALSE(CancellationToken(false).CanBeCanceled());
}

TEST(CancellationTokenSource, CancelRunsCallbacksNewestFirstOnceAndLateOnesAtOnce) {
    CancellationTokenSource cts;
    std::vector<int> order;
    auto r1 = cts.Token().Register([&] { order.push_back(1); });
    auto r2 = cts.Token().Register([&] { order.push_back(2); });
    auto r3 = cts.Token().Register([&] { order.push_back(3); });
    // Returns true because the callback is removed before it ran, which is why 2 is missing from
    // the order below.
    EXPECT_TRUE(r2.Unregister());
    cts.Cancel();
    // The second cancel must not run the callbacks again.
    cts.Cancel();
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
    EXPECT_FALSE(r1.Unregister());  // it ran already
    // The source is already cancelled, so the callback runs inside `Register` itself, before the
    // next line.
    auto late = cts.Token().Register([&] { order.push_back(4); });
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4}));
    try {
        cts.Token().ThrowIfCancellationRequested();
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_TRUE(e.CancellationToken() == cts.Token());
    }
}

TEST(CancellationTokenSource, FailingCallbacksAllRunAndAreThrownTogether) {
    CancellationTokenSource cts;
    int ran = 0;
    // With the newest first, the third callback throws, then the second still runs, then the first
    // throws. That gives three runs and two collected exceptions, and the source counts as
    // cancelled even though `Cancel` threw.
    auto a = cts.Token().Register([&] {
        ++ran;
        throw std::runtime_error("a");
    });
    auto b = cts.Token().Register([&] { ++ran; });
    auto c = cts.Token().Register([&] {
        ++ran;
        throw std::runtime_error("c");
    });
    try {
        cts.Cancel();
        FAIL();
    } catch (const AggregateException& e) {
        EXPECT_EQ(e.InnerExceptions().size(), 2u);
    }
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST(CancellationTokenSource, CancelAfterFollowsTheManualClockOnTheMainThread) {
    test::TestApp app;
    CancellationTokenSource cts;
    // A default id matches no running thread, so the final comparison also fails if the callback
    // never ran.
    std::thread::id ranOn;
    auto reg = cts.Token().Register([&] { ranOn = std::this_thread::get_id(); });
    cts.CancelAfter(500);
    app.RunSeconds(0.45, 0.05);
    EXPECT_FALSE(cts.IsCancellationRequested());
    // Called at 0.45 s, this moves the deadline from 0.5 s to 0.65 s. At 0.60 s the old deadline
    // has passed without a cancel, and one more frame of 0.05 s reaches the new one.
    cts.CancelAfter(200);  // replaces the earlier countdown
    app.RunSeconds(0.15, 0.05);
    EXPECT_FALSE(cts.IsCancellationRequested());
    app.RunFrame(0.05);
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    CancellationTokenSource stopped(std::chrono::milliseconds(100));
    // -1 stops the pending countdown of 100 ms, so a whole second passes without a cancel; -2 is
    // rejected as an argument.
    stopped.CancelAfter(-1);
    app.RunSeconds(1.0);
    EXPECT_FALSE(stopped.IsCancellationRequested());
    EXPECT_THROW(stopped.CancelAfter(-2), std::invalid_argument);
}

TEST(CancellationTokenSource, LinkedSourcesFollowAnyParentUntilDisposed) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource parent;
    // A default token may be among the parents.
    auto child =
        CancellationTokenSource::CreateLinkedTokenSource({parent.Token(), CancellationToken()});
    child.Cancel();  // a child never cancels its parent
    EXPECT_FALSE(parent.IsCancellationRequested());

    CancellationTokenSource p2;
    auto disposed = CancellationTokenSource::CreateLinkedTokenSource({p2.Token()});
    // Disposing detaches the source from its parent, so the parent's later cancel does not reach
    // it. Its state can still be read, but cancelling it or starting a countdown throws.
    disposed.Dispose();
    p2.Cancel();
    EXPECT_FALSE(disposed.IsCancellationRequested());
    EXPECT_TRUE(disposed.IsDisposed());
    EXPECT_THROW(disposed.Cancel(), ObjectDisposedException);
    EXPECT_THROW(disposed.CancelAfter(10), ObjectDisposedException);

    // Linking to a parent that is already cancelled gives a source that is cancelled from the
    // start.
    CancellationTokenSource done;
    done.Cancel();
    EXPECT_TRUE(
        CancellationTokenSource::CreateLinkedTokenSource({done.Token()}).IsCancellationRequested());
}

TEST(CancellationTokenSource, UnregisterWaitsForACallbackRunningOnAnotherThread) {
    CancellationTokenSource cts;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    // Sets `entered` first and `finished` after a pause, leaving a window in which the callback is
    // known to be running.
    auto reg = cts.Token().Register([&] {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread canceller([&] { cts.Cancel(); });
    while (!entered) std::this_thread::yield();
    // The wait on `entered` ensures the callback has begun. `Unregister` then has to block until
    // it ends: returning early would find `finished` still false. The result is false because the
    // callback could no longer be prevented.
    EXPECT_FALSE(reg.Unregister());
    EXPECT_TRUE(finished.load());
    // The thread uses `cts` and the flags by reference, so it must be joined before they go out of
    // scope.
    canceller.join();
}

}  // namespace
}  // namespace pev::tasks
