/*
 * Checks shared tasks, their completion sources and the ways to combine, delay, continue and move
 * them between threads. A test usually starts a coroutine on a task it controls, completes that
 * task from a chosen thread, and looks at where and when the coroutine goes on. With a test
 * application present, work for the main context waits until a frame is run, so an assertion
 * before RunFrame shows that something was only posted. The last tests follow failures nobody
 * looked at and coroutines that can no longer resume.
 */
#include "platform/tasks/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::tasks {
namespace {

// Coroutines are free functions taking their inputs by value (never capturing lambdas).
Task<int> AddAfter(Task<int> input, int extra, std::vector<std::string>* trace) {
    trace->push_back("started");
    const int value = co_await input;
    trace->push_back("resumed");
    co_return value + extra;
}

Task<> Fail(std::string message) {
    throw std::runtime_error(message);
    // Unreachable, but needed to make this a coroutine, so that the throw ends up in the returned
    // task.
    co_return;
}

// Turns the way the input ended into text. It handles the failure itself, so its own task ends
// successfully even when the input failed or was cancelled.
Task<> AwaitAndRecord(Task<> input, std::string* outcome) {
    try {
        co_await input;
        *outcome = "ok";
    } catch (const OperationCanceledException&) {
        *outcome = "canceled";
    } catch (const std::exception& e) {
        *outcome = std::string("failed: ") + e.what();
    }
}

// Returns the id of the thread that carried on after the await, which shows whether the captured
// context was used.
Task<std::thread::id> ResumeThread(Task<> input, bool captureContext) {
    co_await input.ConfigureAwait(captureContext);
    co_return std::this_thread::get_id();
}

TEST(Task, StartsEagerlyAndRunsUpToItsFirstSuspension) {
    test::TestApp app;
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    // The call returns at the first await on an unfinished task, so "started" is already in the
    // trace.
    auto task = AddAfter(source.Task(), 1, &trace);
    EXPECT_EQ(trace, std::vector<std::string>{"started"});
    EXPECT_EQ(task.Status(), TaskStatus::WaitingForActivation);
    source.SetResult(41);  // completed on the awaiting context: resumes inline
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(task.GetResult(), 42);
}

TEST(Task, FailuresAndCancellationsPropagateThroughAwait) {
    test::TestApp app;
    CancellationTokenSource cts;
    cts.Cancel();
    struct Case {
        Task<> input;
        std::string expected;
        TaskStatus status;
    };
    // These inputs have all ended by the time they are awaited, so each waiter finishes within its
    // call and no frame has to run.
    const Case cases[] = {
        {CompletedTask(), "ok", TaskStatus::RanToCompletion},
        {Fail("boom"), "failed: boom", TaskStatus::Faulted},
        {FromCanceled(cts.Token()), "canceled", TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        std::string outcome;
        auto waiter = AwaitAndRecord(c.input, &outcome);
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(c.input.Status(), c.status);
        EXPECT_TRUE(waiter.IsCompletedSuccessfully());
    }
    // An awaited failure rethrows the first inner error; Exception() holds the aggregate.
    auto failed = Fail("inner text");
    try {
        failed.GetResult();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "inner text");
    }
    // A direct GetResult gives the original exception, while the aggregate stays available on the
    // task with its one inner error.
    ASSERT_NE(failed.Exception(), nullptr);
    EXPECT_EQ(failed.Exception()->InnerExceptions().size(), 1u);
    EXPECT_NE(failed.Exception()->ToString().find("std::runtime_error: inner text"),
              std::string::npos);
}

Task<> ThrowCanceled(CancellationToken token) {
    // Does nothing for a token that is not cancelled, and the task then ends normally.
    token.ThrowIfCancellationRequested();
    co_return;
}

TEST(Task, ABodyThrowingOperationCanceledEndsCanceledWithItsToken) {
    CancellationTokenSource cts;
    cts.Cancel();
    auto task = ThrowCanceled(cts.Token());
    EXPECT_TRUE(task.IsCanceled());
    try {
        task.GetResult();
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_TRUE(e.CancellationToken() == cts.Token());
    }
    // Cancellation is a state of its own and not a failure, so no exception is stored for it.
    EXPECT_EQ(task.Exception(), nullptr);
}

TEST(Task, CompletedOnAWorkerResumesTheMainAwaiterAtTheNextDrain) {
    test::TestApp app;
    TaskCompletionSource<> source;
    auto resumed = ResumeThread(source.Task(), true);
    // The source is captured by value; the copies complete the same task. The waiter captured the
    // main context, so the worker only posts its continuation there.
    std::thread([source] { source.SetResult(); }).join();
    EXPECT_FALSE(resumed.IsCompleted());  // posted, not yet drained
    app.RunFrame();
    ASSERT_TRUE(resumed.IsCompleted());
    EXPECT_EQ(resumed.GetResult(), std::this_thread::get_id());
}

TEST(Task, ConfigureAwaitFalseContinuesWhereTheTaskEnded) {
    test::TestApp app;
    TaskCompletionSource<> source;
    auto resumed = ResumeThread(source.Task(), false);
    std::thread::id worker;
    // Without a captured context the waiter runs on inside SetResult, on this worker, and has
    // therefore finished by the time of the join.
    std::thread([&] {
        worker = std::this_thread::get_id();
        source.SetResult();
    }).join();
    ASSERT_TRUE(resumed.IsCompleted());
    EXPECT_EQ(resumed.GetResult(), worker);
}

TEST(Task, RunExecutesOnTheWorkerPoolAndWaitBlocksUntilItEnds) {
    auto onWorker = tasks::Run([] { return WorkerPool::Shared().IsWorkerThread(); });
    // The wait has a limit, so a pool that never runs the work fails the test and does not hang
    // it.
    ASSERT_TRUE(onWorker.Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(onWorker.GetResult());
    // The return type is spelled out because a body that only throws would be deduced as void.
    auto failing = tasks::Run([]() -> int { throw std::runtime_error("worker failed"); });
    ASSERT_TRUE(failing.Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.GetResult(), std::runtime_error);
}

TEST(TaskCompletionSource, OnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    // The Try calls report a lost race by returning false, while SetResult throws. Neither changes
    // the value 1 stored first.
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(3), InvalidOperationException);
    EXPECT_EQ(source.Task().GetResult(), 1);

    TaskCompletionSource<> pending;
    // Asking an unfinished task for its result throws at once and does not block.
    EXPECT_THROW(pending.Task().GetResult(), InvalidOperationException);
}

TEST(TaskCompletionSource, ConcurrentCompletionsEndTheTaskOnce) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> wins{0};
        std::atomic<int> callbacks{0};
        // Registered before the threads start, so the callback count covers whichever thread wins.
        // It runs once for the task, not once for each attempt.
        auto counted = source.Task().ContinueWith([&](Task<int>) { ++callbacks; });
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                if (source.TrySetResult(t)) ++wins;
            });
        }
        for (auto& th : threads) th.join();
        EXPECT_EQ(wins.load(), 1);
        EXPECT_EQ(callbacks.load(), 1);
        EXPECT_TRUE(counted.IsCompletedSuccessfully());
    }
}

TEST(WhenAll, CollectsValuesInOrderAndAllFailures) {
    TaskCompletionSource<int> a, b, c;
    auto all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
    // Completed in the order c, a, b, so the expected {1, 2, 3} can come only from the position of
    // the inputs.
    c.SetResult(3);
    a.SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

    CancellationTokenSource cts;
    cts.Cancel();
    auto failed =
        WhenAll(Fail("first"), CompletedTask(), FromCanceled(cts.Token()), Fail("second"));
    ASSERT_TRUE(failed.IsFaulted());  // a failure wins over a cancellation
    const auto& inner = failed.Exception()->InnerExceptions();
    // Only the two failures are collected; the cancelled input leaves no entry once a failure
    // decides the outcome. Awaiting then rethrows the first of them.
    ASSERT_EQ(inner.size(), 2u);
    std::string outcome;
    auto waiter = AwaitAndRecord(failed, &outcome);
    EXPECT_EQ(outcome, "failed: first");

    auto canceled = WhenAll(CompletedTask(), FromCanceled(cts.Token()));
    EXPECT_TRUE(canceled.IsCanceled());
    // With no inputs there is nothing to wait for: the result is a finished task, with an empty
    // list where values are expected.
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).GetResult().empty());
}

TEST(WhenAny, TheFirstGivenWinsWhenSeveralHaveEnded) {
    auto first = FromResult(1);
    auto second = FromResult(2);
    auto winner = WhenAny(std::vector<Task<int>>{first, second});
    ASSERT_TRUE(winner.IsCompleted());
    // The result is the winning task itself, not its value, and equality here means the same task.
    EXPECT_TRUE(winner.GetResult() == first);

    TaskCompletionSource<int> slow, fast;
    auto race = WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
    EXPECT_FALSE(race.IsCompleted());
    fast.SetException(std::make_exception_ptr(std::runtime_error("fast failed")));
    ASSERT_TRUE(race.IsCompleted());
    EXPECT_TRUE(race.GetResult() == fast.Task());  // a failure also ends the race
    EXPECT_TRUE(race.GetResult().IsFaulted());
    // The slower task ending later does not alter the winner.
    slow.SetResult(5);
    EXPECT_TRUE(race.GetResult() == fast.Task());
    // Reading the exception marks the failure as observed, so it is not reported when the task
    // goes away.
    fast.Task().Exception();
    // An empty race could never end, so it is refused by a throw.
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
}

TEST(Delay, EndsOnTheManualClockAndResumesOnTheMainContext) {
    test::TestApp app;
    auto delay = Delay(100);
    auto resumed = ResumeThread(delay, true);
    // Five frames of 19 ms make 95 ms, just short of the deadline. The next 5 ms reach 100
    // exactly, and both the delay and its awaiter finish in that same frame.
    app.RunFrames(5, 0.019);  // 95 ms
    EXPECT_FALSE(delay.IsCompleted());
    app.RunFrame(0.005);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_TRUE(resumed.IsCompleted());
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    // A delay of -1, used in the next test, means no time limit; other negative values such as -2
    // are rejected.
    EXPECT_THROW(Delay(-2), std::invalid_argument);
}

TEST(Delay, ATokenCancelsItAndCarriesTheToken) {
    test::TestApp app;
    CancellationTokenSource cts;
    auto delay = Delay(1000, cts.Token());
    auto forever = Delay(-1, cts.Token());
    app.RunFrames(3);
    cts.Cancel();
    // No frame runs between the cancel and this check: the token ends these delays directly,
    // unlike the frame-based waits, which notice it at their next pump.
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(forever.IsCanceled());
    try {
        delay.GetResult();
        FAIL();
    } catch (const TaskCanceledException& e) {
        EXPECT_TRUE(e.CancellationToken() == cts.Token());
    }
    EXPECT_TRUE(Delay(10, cts.Token()).IsCanceled());  // already cancelled: at once
}

Task<bool> ResumesOnAWorker(int milliseconds) {
    co_await Delay(milliseconds);
    co_return WorkerPool::Shared().IsWorkerThread();
}

TEST(Delay, OnTheSteadyClockAnAwaiterWithoutContextResumesOnTheWorkerPool) {
    // The steady timers serve only when this thread has no context, so one left behind by another
    // test would change what is measured here.
    ASSERT_EQ(SynchronizationContext::Current(), nullptr);  // no test app: the steady timers
    auto resumed = ResumesOnAWorker(5);
    ASSERT_TRUE(resumed.Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(resumed.GetResult());  // never on the timer thread itself
}

// Marks each stretch between suspensions with its own offset, so the order in which several of
// these coroutines interleave can be read from the numbers. The vector must outlive them all.
Task<std::vector<int>> YieldTwice(std::vector<int>* order, int id) {
    order->push_back(id);
    co_await Yield();
    order->push_back(id + 10);
    co_await Yield();
    order->push_back(id + 20);
    co_return *order;
}

TEST(Yield, ContinuesAtTheNextDrainOfTheSameContext) {
    test::TestApp app;
    std::vector<int> order;
    auto a = YieldTwice(&order, 1);
    auto b = YieldTwice(&order, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // One frame carries each coroutine over one yield only. The second yield, made during this
    // drain, waits for the next one, so 21 and 22 are still absent.
    app.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 11, 12}));
    app.RunFrame();
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 11, 12, 21, 22}));
}

// Takes the context as a shared pointer by value, so it stays alive while the coroutine is away on
// the pool.
Task<bool> HopToWorkerAndBack(std::shared_ptr<SynchronizationContext> main) {
    co_await SwitchToWorkerPool();
    const bool onWorker = WorkerPool::Shared().IsWorkerThread();
    co_await SwitchTo(main);
    // The comparison binds tighter than the logical and, so both halves must hold: the pool was
    // reached first, and the given context is current now.
    co_return onWorker&& SynchronizationContext::CurrentRaw() == main.get();
}

TEST(SwitchTo, MovesBetweenTheWorkerPoolAndTheMainContext) {
    test::TestApp app;
    auto hop = HopToWorkerAndBack(app.Loop().Context());
    // The way back needs the main loop to drain, so frames must keep running while the worker does
    // its part. The short sleep gives that thread time between checks.
    ASSERT_TRUE(app.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return hop.IsCompleted();
        },
        60000));
    EXPECT_TRUE(hop.GetResult());
}

TEST(ContinueWith, RunsOnTheGivenSchedulerWithTheAntecedent) {
    test::TestApp app;
    TaskCompletionSource<int> source;
    auto main = TaskScheduler::FromCurrentSynchronizationContext();
    auto next = source.Task().ContinueWith(
        [](Task<int> t) {
            return std::to_string(t.GetResult()) +
                   (SynchronizationContext::IsOnMainContext() ? " on main" : "");
        },
        main);
    std::thread([source] { source.SetResult(7); }).join();
    // The result was set on a worker, but the scheduler ties the continuation to the main context,
    // so it waits for the next frame.
    EXPECT_FALSE(next.IsCompleted());
    app.RunFrame();
    EXPECT_EQ(next.GetResult(), "7 on main");

    // The antecedent has already ended and no scheduler is given, so the continuation has run by
    // the time the call returns. Its exception faults the new task and does not reach the caller.
    auto throwing = CompletedTask().ContinueWith(
        [](Task<>) -> int { throw std::runtime_error("continuation failed"); });
    EXPECT_TRUE(throwing.IsFaulted());
    throwing.Exception();
}

TEST(TaskFailures, AFaultedTaskNobodyObservedIsReportedOnceOnTheMainContext) {
    test::TestApp app;
    std::vector<std::string> reported;
    auto sub = TaskFailures::UnobservedTaskException().Subscribe([&](std::exception_ptr e) {
        EXPECT_TRUE(SynchronizationContext::IsOnMainContext());
        reported.push_back(ExceptionToString(e));
    });
    { auto dropped = Fail("nobody looked"); }
    {
        auto observed = Fail("someone looked");
        // Reading the exception is enough to count as observing it, so this task is missing from
        // the reports.
        observed.Exception();
    }
    // This task dies on a worker, but its report must still arrive on the main context, which is
    // why a frame runs before the count is checked.
    std::thread([] { auto dropped = Fail("dropped on a worker"); }).join();
    app.RunFrame();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("nobody looked"), std::string::npos);
    EXPECT_NE(reported[1].find("dropped on a worker"), std::string::npos);
}

TEST(TaskFailures, WithoutASubscriberAnUnobservedFailureIsLogged) {
    test::TestApp app;
    test::LogCapture log;
    { auto dropped = Fail("unseen failure"); }
    // The task is gone at the closing brace, and its failure is in the log without a frame being
    // run.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("unseen failure"));
}

// Under LeakSanitizer these fail if a coroutine frame is ever left behind.
Task<> AwaitForever(Task<> input, std::shared_ptr<int> token) {
    co_await input;
    (void)token;
}

TEST(TaskLifetime, CoroutinesThatCanNeverResumeAreFreed) {
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = marker;
    Task<> outer;
    {
        TaskCompletionSource<> abandoned;
        // The coroutine gets a copy of the marker and of the task it awaits. That second copy sits
        // in its own frame, so its release has to depend on the source going away and not on the
        // last task handle.
        outer = AwaitForever(abandoned.Task(), marker);
        // Drops the local reference, which leaves the coroutine as the only owner; watch now tells
        // whether its frame still exists.
        marker.reset();
        EXPECT_FALSE(watch.expired());
    }
    // The source is gone: nothing can complete the task, so its waiter was destroyed.
    EXPECT_TRUE(watch.expired());
    // The handle stays usable after its coroutine was destroyed, and the task simply never
    // completes.
    EXPECT_FALSE(outer.IsCompleted());

    // A waiter whose loop went away before the completion could be delivered.
    auto app = std::make_unique<test::TestApp>();
    TaskCompletionSource<> late;
    marker = std::make_shared<int>(0);
    watch = marker;
    auto waiter = AwaitForever(late.Task(), std::move(marker));
    // The loop must go before the result is set. The completion then finds no context to resume
    // the waiter on, and the waiter has to be freed instead.
    app.reset();
    std::thread([late] { late.SetResult(); }).join();
    EXPECT_TRUE(watch.expired());

    // A delay whose manual clock was destroyed before it fired.
    app = std::make_unique<test::TestApp>();
    marker = std::make_shared<int>(0);
    watch = marker;
    // The application's clock is the one that would fire this delay, so destroying the application
    // takes the timer and the waiting coroutine with it.
    auto delayed = AwaitForever(Delay(5000), std::move(marker));
    app.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace pev::tasks
