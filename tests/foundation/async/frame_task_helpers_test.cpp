/*
 * Checks two bridges into frame tasks: a group wait that turns a list of tasks into one result per
 * task, and a conversion that lets a frame task follow an engine routine. The group tests hold
 * completion sources, end them by hand in a chosen order and then read the settled list and the
 * captured error lines; no frame has to run for that. The routine tests do need frames, so they
 * drive the fixture's world and compare frame counts or the final status. Log wording matters here
 * because a failure and a time-out differ in the prefix of their line.
 */
#include "foundation/async/frame_task_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/coroutine_frame_task_extensions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using tasks::FrameTask;
using tasks::FrameTaskCompletionSource;
using tasks::FrameTaskStatus;
using Result = FrameTaskHelpers::Result;

std::exception_ptr Failure(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// The type behind an exception_ptr can be told only by rethrowing it. The pointer must not be
// null, since rethrowing a null one is undefined.
bool IsCancellation(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const tasks::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

class FrameTaskHelpersTest : public ::testing::Test {
  protected:
    // Keeps the order of the sources, so results[i] in a test belongs to sources[i]. The sources
    // stay with the caller, who ends them after the wait has begun.
    std::vector<FrameTask<>> TasksOf(std::vector<FrameTaskCompletionSource<>>& sources) {
        std::vector<FrameTask<>> out;
        for (auto& s : sources) out.push_back(s.Task());
        return out;
    }
    // rfind with position 0 matches at the start of the message and nowhere else, so a prefix
    // quoted inside another line is not counted.
    int CountMessagesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : logs.Entries()) {
            if (e.type == engine::LogType::Error && e.message.rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }

    // Built before the log capture and destroyed after it.
    test::EngineWorld world;
    test::LogCapture logs;
};

// With no task whose end could complete the wait, the result has to be there when the call
// returns.
TEST_F(FrameTaskHelpersTest, AnEmptyGroupSettlesAtOnce) {
    auto settled = FrameTaskHelpers::WhenAllSettled(std::vector<FrameTask<>>{});
    ASSERT_EQ(settled.Status(), FrameTaskStatus::Succeeded);
    EXPECT_TRUE(settled.StatePtr()->TakeValue().empty());
}

TEST_F(FrameTaskHelpersTest, ResultsFollowTheInputOrderAndAFailureIsOneEntryAndOneLine) {
    std::vector<FrameTaskCompletionSource<>> sources(3);
    auto settled = FrameTaskHelpers::WhenAllSettled(TasksOf(sources));
    // The sources end in the order 2, 0, 1. Results stored by completion would put the failure at
    // index 1, while input order puts it at index 0.
    sources[2].TrySetResult();
    sources[0].TrySetException(Failure("first failed"));
    // Two of three have ended, one of them by failing, and the wait still holds for the last.
    EXPECT_FALSE(settled.IsCompleted());
    sources[1].TrySetResult();

    ASSERT_EQ(settled.Status(), FrameTaskStatus::Succeeded);
    auto results = settled.StatePtr()->TakeValue();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].IsSuccess());
    EXPECT_THROW(std::rethrow_exception(results[0].Exception()), std::runtime_error);
    EXPECT_TRUE(results[1].IsSuccess());
    EXPECT_TRUE(results[2].IsSuccess());
    EXPECT_EQ(CountMessagesStartingWith("Caught exception for task: "), 1);
    EXPECT_TRUE(logs.Contains("first failed"));
    // Counts every error line whatever its wording, so a second report of the same failure under
    // another prefix would show up here.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

TEST_F(FrameTaskHelpersTest, ATokenCancelledBeforeTheCallReportsEveryTaskAsTimedOutWithoutWaiting) {
    tasks::CancellationTokenSource cancellation;
    cancellation.Cancel();
    std::vector<FrameTaskCompletionSource<>> sources(2);
    auto settled = FrameTaskHelpers::WhenAllSettled(TasksOf(sources), cancellation.Token());

    ASSERT_EQ(settled.Status(), FrameTaskStatus::Succeeded);
    for (const auto& r : settled.StatePtr()->TakeValue()) {
        EXPECT_FALSE(r.IsSuccess());
        EXPECT_TRUE(IsCancellation(r.Exception()));
    }
    EXPECT_EQ(CountMessagesStartingWith("Operation timed out for task: "), 2);
    // The wait gave up on the task without ending it; its source can still be completed.
    EXPECT_EQ(sources[0].Status(), FrameTaskStatus::Pending);
}

TEST_F(FrameTaskHelpersTest, ACancellationIsReportedAsATimeOutOnlyWhileTheTokenIsCancelled) {
    tasks::CancellationTokenSource cancellation;
    std::vector<FrameTaskCompletionSource<>> sources(3);
    auto settled = FrameTaskHelpers::WhenAllSettled(TasksOf(sources), cancellation.Token());

    sources[0].TrySetCanceled();  // token still clear: a plain caught failure
    cancellation.Cancel();
    EXPECT_FALSE(settled.IsCompleted()) << "a cancelled token does not end the wait";
    // Ends in the same way as sources[0]. The token's state at that moment is the one difference,
    // and it moves the log line from the caught wording to the timed-out wording.
    sources[1].TrySetCanceled();
    sources[2].TrySetResult();

    auto results = settled.StatePtr()->TakeValue();
    EXPECT_FALSE(results[0].IsSuccess());
    EXPECT_FALSE(results[1].IsSuccess());
    // A task that succeeds after the token was cancelled still counts as a success.
    EXPECT_TRUE(results[2].IsSuccess());
    EXPECT_EQ(CountMessagesStartingWith("Caught exception for task: "), 1);
    EXPECT_EQ(CountMessagesStartingWith("Operation timed out for task: "), 1);
}

TEST_F(FrameTaskHelpersTest, TheGenericFormCarriesValuesAndTheDefaultForAFailure) {
    std::vector<FrameTaskCompletionSource<int>> sources(2);
    std::vector<FrameTask<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    auto settled = FrameTaskHelpersGeneric::WhenAllSettled<int>(std::move(tasks));
    sources[1].TrySetException(Failure("no value"));
    sources[0].TrySetResult(7);

    auto results = settled.StatePtr()->TakeValue();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].IsSuccess());
    EXPECT_EQ(results[0].Value(), 7);
    EXPECT_FALSE(results[1].IsSuccess());
    // A failed entry holds int's default, 0, which a successful task could return as well, so
    // IsSuccess has to be asked before the value is used.
    EXPECT_EQ(results[1].Value(), 0);
    EXPECT_EQ(CountMessagesStartingWith("Caught exception for task: "), 1);
}

class Host : public engine::Behaviour {};

// Suspends n times and ends on the resume after the last one; with n = 0 it ends without
// suspending.
engine::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_yield nullptr;
}

// The frame count is read right after the await resumes, so the result is the frame in which the
// waiter went on, not the frame in which the test looked.
FrameTask<int> FrameOfEnd(FrameTask<> task) {
    co_await std::move(task);
    co_return engine::Time::frameCount();
}

TEST_F(FrameTaskHelpersTest, ToFrameTaskCompletesInTheFrameTheRoutineFinishes) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // An empty handle has nothing to wait for and counts as finished, with no frame run.
    EXPECT_EQ(CoroutineFrameTaskExtensions::ToFrameTask(engine::Coroutine(), *host).Status(),
              FrameTaskStatus::Succeeded);

    auto routine = host->StartCoroutine(Frames(3));
    auto watcher = engine::GameObject::Create("watcher")->AddComponent<Host>();
    auto ended = FrameOfEnd(CoroutineFrameTaskExtensions::ToFrameTask(routine, *watcher));
    int finishedIn = -1;
    ASSERT_TRUE(world.RunUntil([&] {
        // The test for a negative value keeps the first frame in which the routine was seen done.
        // If the bridge lagged by one frame, the value from FrameOfEnd would be finishedIn + 1.
        if (routine.IsDone() && finishedIn < 0) finishedIn = engine::Time::frameCount();
        return ended.IsCompleted();
    }));
    ASSERT_EQ(ended.Status(), FrameTaskStatus::Succeeded);
    EXPECT_EQ(ended.StatePtr()->TakeValue(), finishedIn);
}

TEST_F(FrameTaskHelpersTest, ToFrameTaskEndsCancelledWhenItsBehaviourStopsRunningRoutines) {
    struct Case {
        const char* title;
        std::function<void(Host&)> stop;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Host& h) { h.SetEnabled(false); }},
        {"object deactivated", [](Host& h) { h.gameObject()->SetActive(false); }},
        {"destroyed", [](Host& h) { engine::Object::Destroy(&h); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* runner = engine::GameObject::Create("runner")->AddComponent<Host>();
        auto* watcher = engine::GameObject::Create("watcher")->AddComponent<Host>();
        // Far more steps than the few frames of a case, so the routine cannot finish by itself and
        // complete the bridge that way.
        auto routine = runner->StartCoroutine(Frames(1000));
        auto bridged = CoroutineFrameTaskExtensions::ToFrameTask(routine, *watcher);
        // Gives the bridge one frame of ordinary waiting before its behaviour is stopped.
        world.RunFrame();
        // Stops the watcher and leaves the runner alone, which is why the routine is still
        // unfinished below while the bridge ends cancelled.
        c.stop(*watcher);
        EXPECT_TRUE(world.RunUntil([&] { return bridged.IsCompleted(); }, 3));
        EXPECT_EQ(bridged.Status(), FrameTaskStatus::Canceled);
        EXPECT_FALSE(routine.IsDone());
    }

    // A behaviour that cannot start routines at all: cancelled at once, and said why.
    auto* idle = engine::GameObject::Create("idle")->AddComponent<Host>();
    idle->SetEnabled(false);
    auto refused = CoroutineFrameTaskExtensions::ToFrameTask(
        engine::GameObject::Create("other")->AddComponent<Host>()->StartCoroutine(Frames(5)),
        *idle);
    EXPECT_EQ(refused.Status(), FrameTaskStatus::Canceled);
    // The log is not cleared after the three cases, so a count of one also shows that they logged
    // no error.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
