/*
 * Checks the helpers that watch a task from outside: logging the end of a forgotten task, bounding
 * a wait by a token or a time, and turning a task into an engine routine. Most tests hold a
 * completion source, hand its task to a helper, end the source at a chosen moment and then look at
 * the returned object and the log. Frames matter for reports and time-outs, so the world is
 * advanced explicitly between the steps. A bounded wait and the task it wraps are separate: ending
 * the wait leaves the task running.
 */
#include "foundation/async/task_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/engine/game_object.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using tasks::Task;
using tasks::TaskCompletionSource;

class Host : public engine::Behaviour {};

class TaskExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override { SyncContextUtil::Initialize(); }

    // Gathers both the Error and the Exception type in log order, so a failure reported through
    // either route is counted.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : logs.Entries()) {
            if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
                out.push_back(e.message);
        }
        return out;
    }

    test::EngineWorld world;
    test::LogCapture logs;
};

std::exception_ptr Failure(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

TEST_F(TaskExtensionsTest, FireAndForgetLogsEveryUnsuccessfulEndOnceOnTheMainThread) {
    // The two expected texts are used differently. This one is a prefix, with the failure's own
    // message expected further on; the cancelled one is the entire line, because nothing follows
    // its colon.
    const std::string faulted =
        "Fire & Forget task was unsuccessful (Faulted): pev::tasks::AggregateException";
    const std::string canceled = "Fire & Forget task was unsuccessful (Canceled): ";
    struct Case {
        const char* title;
        bool endBeforeTheCall;
        std::function<void(const TaskCompletionSource<>&)> end;
        std::string expected;  // empty: nothing logged
    };
    const std::vector<Case> cases = {
        {"faults later", false, [](auto& s) { s.TrySetException(Failure("boom later")); }, faulted},
        {"cancelled later", false, [](auto& s) { s.TrySetCanceled(); }, canceled},
        {"succeeds later", false, [](auto& s) { s.TrySetResult(); }, ""},
        {"faulted already", true, [](auto& s) { s.TrySetException(Failure("boom before")); },
         faulted},
        {"cancelled already", true, [](auto& s) { s.TrySetCanceled(); }, canceled},
        {"succeeded already", true, [](auto& s) { s.TrySetResult(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The fixture is shared by the whole loop, so lines left by the previous case would spoil
        // the count.
        logs.Clear();
        {
            // The source lives in an inner block so that it is gone before the frames below run. A
            // failure the helper had left unobserved could then be reported a second time, and the
            // count of one would catch it.
            TaskCompletionSource<> source;
            if (c.endBeforeTheCall) c.end(source);
            TaskExtensions::FireAndForget(source.Task());
            if (!c.endBeforeTheCall) {
                // A frame with the task still pending shows that the helper reports an end and not
                // the mere start of watching.
                world.RunFrame();
                EXPECT_TRUE(Errors().empty()) << "logged before the task ended";
                c.end(source);
            }
        }
        world.RunFrames(2);  // the forgotten task is gone too: nothing more may be reported
        const auto errors = Errors();
        if (c.expected.empty()) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        if (c.expected == canceled) {
            EXPECT_EQ(errors[0], canceled);
        } else {
            EXPECT_EQ(errors[0].rfind(faulted, 0), 0u) << errors[0];
            // The two faulted cases carry different messages, which ties the line to the failure
            // of this very case.
            EXPECT_NE(errors[0].find(c.endBeforeTheCall ? "boom before" : "boom later"),
                      std::string::npos);
        }
    }
}

TEST_F(TaskExtensionsTest, FireAndForgetOfATaskThatEndsOnAWorkerLogsAtTheNextMainThreadDrain) {
    TaskCompletionSource<> source;
    TaskExtensions::FireAndForget(source.Task());
    std::thread::id loggedOn;
    auto watch = engine::Debug::LogMessageReceived().Subscribe(
        [&](const std::string&, const std::string&, engine::LogType) {
            // Notes the thread on which the message is delivered, to be compared with the main
            // thread after the frame.
            loggedOn = std::this_thread::get_id();
        });
    std::thread worker([&] { source.TrySetException(Failure("worker failure")); });
    worker.join();
    // The task has already failed by now, as the worker is joined, yet the line waits for the main
    // thread's frame.
    EXPECT_TRUE(Errors().empty());

    world.RunFrame();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(loggedOn, std::this_thread::get_id());
}

TEST_F(TaskExtensionsTest, WithCancellationHandsBackTheTaskItselfWhenThereIsNothingToRace) {
    TaskCompletionSource<int> pending;
    tasks::CancellationTokenSource cancellation;
    auto done = tasks::FromResult(5);

    // Equality here means the same task came back instead of a wrapper. A token that cannot be
    // cancelled leaves nothing to race, and neither does a task that has already ended, as the
    // next two checks show.
    EXPECT_TRUE(TaskExtensions::WithCancellation(
                    pending.Task(), tasks::CancellationToken::None()) == pending.Task());
    EXPECT_TRUE(TaskExtensions::WithCancellation(done, cancellation.Token()) == done);
    EXPECT_TRUE(TaskExtensions::WithCancellation(done, TimeSpan::FromMilliseconds(10)) == done);

    cancellation.Cancel();
    // The token is cancelled before the call, so the returned task is cancelled at once although
    // the given one is still pending.
    auto refused = TaskExtensions::WithCancellation(pending.Task(), cancellation.Token());
    ASSERT_TRUE(refused.IsCanceled());
    try {
        refused.GetResult();
        FAIL() << "a cancelled task must throw";
    } catch (const tasks::OperationCanceledException& e) {
        // The exception names the token, which lets a caller tell this cancellation from one that
        // came out of the task itself.
        EXPECT_TRUE(e.CancellationToken() == cancellation.Token());
    }
}

TEST_F(TaskExtensionsTest, AFiredTokenEndsTheWaitCancelledWhileTheTaskRunsOn) {
    TaskCompletionSource<int> given;
    tasks::CancellationTokenSource cancellation;
    auto bounded = TaskExtensions::WithCancellation(given.Task(), cancellation.Token());
    EXPECT_FALSE(bounded.IsCompleted());

    cancellation.Cancel();
    // No frame runs between the cancel and this check, so the wait ends within the Cancel call.
    ASSERT_TRUE(bounded.IsCanceled());
    try {
        bounded.GetResult();
        FAIL() << "a cancelled task must throw";
    } catch (const tasks::OperationCanceledException& e) {
        EXPECT_TRUE(e.CancellationToken() == cancellation.Token());
    }

    given.TrySetResult(9);
    EXPECT_TRUE(given.Task().IsCompletedSuccessfully());
    // The late value 9 reaches the given task alone; the wait keeps the end it already had.
    EXPECT_TRUE(bounded.IsCanceled());
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(TaskExtensionsTest, AGivenTaskThatEndsFirstEndsTheWaitTheSameWay) {
    struct Case {
        const char* title;
        std::function<void(const TaskCompletionSource<int>&)> end;
        tasks::TaskStatus status;
    };
    const std::vector<Case> cases = {
        {"value", [](auto& s) { s.TrySetResult(3); }, tasks::TaskStatus::RanToCompletion},
        {"failure", [](auto& s) { s.TrySetException(Failure("given failed")); },
         tasks::TaskStatus::Faulted},
        {"cancelled", [](auto& s) { s.TrySetCanceled(); }, tasks::TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each of the three ends is tried under both kinds of bound, six runs in total, and
        // neither bound fires before the task ends.
        for (bool byTimeout : {false, true}) {
            TaskCompletionSource<int> given;
            tasks::CancellationTokenSource cancellation;
            auto bounded =
                byTimeout ? TaskExtensions::WithCancellation(given.Task(), TimeSpan::FromSeconds(1))
                          : TaskExtensions::WithCancellation(given.Task(), cancellation.Token());
            c.end(given);
            // One frame for the wrapper to take over the end of the given task.
            world.RunFrame();
            ASSERT_EQ(bounded.Status(), c.status);
            if (c.status == tasks::TaskStatus::RanToCompletion) {
                EXPECT_EQ(bounded.GetResult(), 3);
            }
            if (c.status == tasks::TaskStatus::Faulted) {
                EXPECT_THROW(bounded.GetResult(), std::runtime_error);
            }
            // The time-out source went with the wrapper: its second must not change anything.
            world.RunSeconds(1.5);
            EXPECT_EQ(bounded.Status(), c.status);
        }
    }
    // Nothing clears the log between the runs, so this covers all six, the faulted ones included.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TaskExtensionsTest, ATimeOutShorterThanTheTaskEndsTheWaitCancelledAndTheTaskRunsToItsEnd) {
    auto given = tasks::Delay(2000);
    auto bounded = TaskExtensions::WithCancellation(given, TimeSpan::FromMilliseconds(500));

    // The clock stands at 0.45 s, short of the 0.5 s bound. The next step brings it to 0.55 s,
    // past the bound but well before the task's 2 s, and the last one to 2.05 s, when the task has
    // ended too.
    world.RunSeconds(0.45);
    EXPECT_FALSE(bounded.IsCompleted());
    world.RunSeconds(0.1);
    EXPECT_TRUE(bounded.IsCanceled());
    EXPECT_FALSE(given.IsCompleted());

    world.RunSeconds(1.5);
    EXPECT_TRUE(given.IsCompletedSuccessfully());
    EXPECT_TRUE(bounded.IsCanceled());
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(TaskExtensionsTest, ToCoroutineEndsItsRoutineOnceTheTaskHasEndedHoweverItEnded) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();

    // A task that has already ended gives a finished routine without a frame.
    EXPECT_TRUE(TaskExtensions::ToCoroutine(tasks::CompletedTask(), *host).IsDone());

    TaskCompletionSource<> source;
    auto waiting = TaskExtensions::ToCoroutine(source.Task(), *host);
    ASSERT_TRUE(static_cast<bool>(waiting));
    world.RunFrames(3);
    EXPECT_FALSE(waiting.IsDone());
    // The failure ends the routine like a success would and is not logged by it; a caller who
    // needs the outcome has to look at the task.
    source.TrySetException(Failure("ignored"));
    world.RunFrame();
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_TRUE(Errors().empty());
    source.Task().Exception();  // read here so that the end of the test reports nothing

    // A behaviour that cannot run routines: logged, empty handle.
    host->SetEnabled(false);
    // The same completed task gave a finished routine above, so the refusal comes from the
    // disabled host and not from the task.
    auto refused = TaskExtensions::ToCoroutine(tasks::CompletedTask(), *host);
    EXPECT_FALSE(static_cast<bool>(refused));
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace pev
