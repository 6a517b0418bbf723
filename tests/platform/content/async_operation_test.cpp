/*
 * Tests the life of an asynchronous operation as seen through its handles. Finish hands the
 * outcome to the main queue; draining the queue runs the main stage, marks the operation done and
 * calls the subscribers. Releasing one handle makes its copies invalid and runs the undo step. A
 * callback stays registered only while its subscription object lives, so tests that expect a call
 * keep it in a variable.
 */
#include "platform/content/async_operation_handle.h"

#include <gtest/gtest.h>

#include "platform/net/main_queue.h"
#include "support/log_capture.h"

namespace pev::content {
namespace {

using Outcome = AsyncOperation::Outcome;

class AsyncOperationTest : public ::testing::Test {
  protected:
    std::shared_ptr<AsyncOperation> NewOp() {
        // The operation posts its completion to the fixture's queue, so nothing completes until
        // the test drains that queue.
        return AsyncOperation::Create("Test", main.Poster());
    }
    test::MainQueue main;
};

TEST_F(AsyncOperationTest, InvalidHandleAnswersNeutrallyAndReleaseLogs) {
    AsyncOperationHandle<int> h;
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(h.PercentComplete(), 0.0f);
    EXPECT_EQ(h.Result(), 0);
    EXPECT_EQ(h.OperationException(), nullptr);
    EXPECT_FALSE(h.Completed([](auto) {}).Active());
    test::LogCapture log;
    h.Release();
    EXPECT_TRUE(log.Contains("invalid content operation handle"));
}

TEST_F(AsyncOperationTest, CompletionHappensOnTheMainQueueOnceWithProgressBefore) {
    auto op = NewOp();
    AsyncOperationHandle<int> h(op);
    int calls = 0;
    // The callback receives a handle of its own, whose result can already be read.
    auto sub = h.Completed([&](AsyncOperationHandle<int> done) {
        ++calls;
        EXPECT_EQ(done.Result(), 7);
    });
    op->SetTotalBytes(100);
    // 40 of 100 bytes gives a progress of 0.4.
    op->Transfer().downloadedBytes = 40;
    EXPECT_FLOAT_EQ(h.PercentComplete(), 0.4f);
    EXPECT_EQ(h.GetDownloadStatus().DownloadedBytes, 40);
    op->Finish(Outcome::Success(7));
    op->Finish(Outcome::Success(8));  // a second end is ignored
    // Finish only queues the completion; the state changes when the queue runs.
    EXPECT_FALSE(h.IsDone());
    main.RunPending();
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.Result(), 7);
    EXPECT_FLOAT_EQ(h.PercentComplete(), 1.0f);
    // Success reports the full total, although the transfer counter was last set to 40.
    EXPECT_EQ(h.GetDownloadStatus().DownloadedBytes, 100);
}

TEST_F(AsyncOperationTest, FailureWithoutReasonGetsOneAndCallbackErrorsAreContained) {
    auto op = NewOp();
    AsyncOperationHandle<> h(op);
    int after = 0;
    // This handler throws to show that the error is logged and that the other subscriber still
    // gets its call.
    auto s1 = h.Completed([](auto) { throw std::runtime_error("handler bug"); });
    auto s2 = h.Completed([&](auto) { ++after; });
    test::LogCapture log;
    // Failed with a null exception: the operation has to supply one, so that a failed handle has a
    // reason to show.
    op->Finish(Outcome{AsyncOperationStatus::Failed, {}, nullptr});
    main.RunPending();
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(h.OperationException(), nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("handler bug"));
}

TEST_F(AsyncOperationTest, ReleaseInvalidatesEveryCopyAndUndoesOnce) {
    auto op = NewOp();
    int undone = 0;
    // The main stage receives the outcome and may register an undo step. It runs here although the
    // handle was released earlier, so whatever it set up is undone once completion is over.
    op->SetMainStage([&](Outcome o) {
        op->SetOnRelease([&] { ++undone; });
        return o;
    });
    AsyncOperationHandle<int> a(op);
    AsyncOperationHandle<int> b = a;
    bool called = false;
    auto sub = b.Completed([&](auto) { called = true; });
    a.Release();  // before completion: callbacks are dropped, the undo waits for the end
    EXPECT_FALSE(b.IsValid());
    op->Finish(Outcome::Success(1));
    main.RunPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(undone, 1);
    // A second release must not run the undo step again.
    op->Release();
    EXPECT_EQ(undone, 1);
}

TEST_F(AsyncOperationTest, AutoReleaseRunsAfterTheCallbacks) {
    auto op = NewOp();
    op->SetAutoRelease(true);
    AsyncOperationHandle<int> h(op);
    // Starts at a value the operation never yields, so 5 proves that the callback read the result
    // before the release.
    int seen = -1;
    auto sub = h.Completed([&](AsyncOperationHandle<int> done) { seen = done.Result(); });
    op->Finish(Outcome::Success(5));
    main.RunPending();
    EXPECT_EQ(seen, 5);
    EXPECT_FALSE(h.IsValid());
}

TEST_F(AsyncOperationTest, UnsubscribedCallbackDoesNotRun) {
    auto op = NewOp();
    AsyncOperationHandle<> h(op);
    bool called = false;
    {
        // Leaving the block destroys the subscription, which removes the callback before the
        // operation ends.
        auto sub = h.Completed([&](auto) { called = true; });
    }
    op->Finish(Outcome::Success());
    main.RunPending();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pev::content
