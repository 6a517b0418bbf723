/*
 * Checks frame-based coroutine tasks against a test application whose frames the tests run
 * themselves, so the frame on which a wait ends is an exact number. The usual path is to start a
 * wait, run some frames and then read the task's status or take its value. Small helper coroutines
 * turn the moment of resumption into something a test can compare afterwards. The application has
 * to be built before a wait is started, because NextFrame throws without a loop. The later tests
 * cover failures, other threads, conversion to standard tasks and the freeing of coroutines that
 * still wait.
 */
#include "platform/tasks/frame_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::tasks {
namespace {

using engine::FramePhase;

// Reads the frame count directly after resumption and keeps it as the result, so frames that run
// later do not change what the test sees.
FrameTask<int> FrameOfCompletion(FrameTask<> wait) {
    co_await std::move(wait);
    co_return engine::Time::frameCount();
}

TEST(FrameTasks, DelayFrameEndsOnTheNthFrameAfterTheCall) {
    test::TestApp app;
    app.RunFrames(2);
    // Zero and negative counts give a task that has already ended, with no frame run.
    EXPECT_TRUE(FrameTasks::DelayFrame(0).IsCompleted());
    EXPECT_TRUE(FrameTasks::DelayFrame(-4).IsCompleted());
    // Two frames have run, so a delay of 3 ends on frame 2 + 3 = 5 and the next frame is 3.
    // Running on to frame 7 passes both, so a late end would show up as a wrong number.
    auto three = FrameOfCompletion(FrameTasks::DelayFrame(3));
    auto next = FrameOfCompletion(FrameTasks::NextFrame());
    app.RunFrames(5);
    EXPECT_EQ(three.StatePtr()->TakeValue(), 5);
    EXPECT_EQ(next.StatePtr()->TakeValue(), 3);
}

// Adds one entry for each phase, naming the phase and the frame in which the coroutine resumed.
// The list of phases is taken by value and so survives the suspensions, but seen is a plain
// pointer: the caller's vector must outlive the run.
FrameTask<> RecordPhases(std::vector<std::string>* seen, std::vector<FramePhase> phases) {
    for (FramePhase phase : phases) {
        co_await FrameTasks::Yield(phase);
        seen->push_back(std::string(ToString(phase)) + "@" +
                        std::to_string(engine::Time::frameCount()));
    }
}

TEST(FrameTasks, YieldContinuesAtTheNextPumpOfThePhase) {
    test::TestApp app;
    std::vector<std::string> seen;
    auto sub = app.Loop().AddPhaseHook(FramePhase::Update, [&] {
        // Starting from inside the Update of frame 1 makes the phase order matter. LateUpdate is
        // still ahead in frame 1, Update comes round again in frame 2, EarlyUpdate has passed by
        // then and falls in frame 3, EndOfFrame is still ahead there, and FixedUpdate comes in
        // frame 4.
        if (engine::Time::frameCount() == 1) {
            RecordPhases(&seen,
                         {FramePhase::LateUpdate, FramePhase::Update, FramePhase::EarlyUpdate,
                          FramePhase::EndOfFrame, FramePhase::FixedUpdate})
                .Forget();
        }
    });
    // The fixed step matches the frame time of 0.01 s, so a fixed update is due in frame 4.
    app.Time().SetFixedDeltaTime(0.01f);
    app.RunFrames(4, 0.01);
    EXPECT_EQ(seen, (std::vector<std::string>{"LateUpdate@1", "Update@2", "EarlyUpdate@3",
                                              "EndOfFrame@3", "FixedUpdate@4"}));
}

TEST(FrameTasks, ScaledDelayStopsAtTimeScaleZeroWhileUnscaledEnds) {
    test::TestApp app;
    engine::Time::SetTimeScale(0.0f);
    auto scaled = FrameTasks::Delay(1000);
    auto unscaled = FrameTasks::Delay(1000, DelayType::UnscaledDeltaTime);
    auto realtime = FrameTasks::Delay(1000, DelayType::Realtime);
    // At scale 0 these five seconds add nothing to the scaled delay, while the two other kinds
    // pass their 1000 ms.
    app.RunSeconds(5.0);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_TRUE(realtime.IsCompleted());
    engine::Time::SetTimeScale(1.0f);
    app.RunSeconds(1.0);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST(FrameTasks, DelayCountsTheFramesAfterTheCallExactly) {
    struct Case {
        double dt;
        int milliseconds;
        float scale;
        int expectedFrames;
    };
    // The expected count is the delay divided by the scaled frame time, rounded up. At 0.1 s and
    // scale 0.5 a frame adds 50 ms, so 1000 ms takes 20 frames; 999 ms at 100 ms a frame takes 10,
    // as nine frames reach only 900; 1 ms still costs one whole frame.
    const Case cases[] = {
        {1.0 / 60, 1000, 1.0f, 60},
        {0.1, 1000, 0.5f, 20},
        {0.1, 999, 1.0f, 10},
        {0.25, 1, 1.0f, 1},
    };
    for (const auto& c : cases) {
        test::TestApp app(c.dt);
        engine::Time::SetTimeScale(c.scale);
        // The delay starts on frame 1 and not 0, which is why 1 is added to the expected count
        // below. The two spare frames let a late end appear as a wrong number.
        app.RunFrame();
        auto ended = FrameOfCompletion(FrameTasks::Delay(c.milliseconds));
        app.RunFrames(c.expectedFrames + 2);
        ASSERT_TRUE(ended.IsCompleted());
        EXPECT_EQ(ended.StatePtr()->TakeValue(), 1 + c.expectedFrames) << c.milliseconds << " ms";
    }
}

TEST(FrameTasks, ATokenEndsAWaitCancelledWithThatToken) {
    test::TestApp app;
    CancellationTokenSource cts;
    auto delay = FrameTasks::Delay(10000, DelayType::DeltaTime, FramePhase::Update, cts.Token());
    auto wait = FrameTasks::WaitUntil([] { return false; }, FramePhase::Update, cts.Token());
    app.RunFrames(3);
    cts.Cancel();
    EXPECT_FALSE(delay.IsCompleted());  // seen at the next pump of its phase
    app.RunFrame();
    EXPECT_EQ(delay.Status(), FrameTaskStatus::Canceled);
    EXPECT_EQ(wait.Status(), FrameTaskStatus::Canceled);
    try {
        // Asking for the outcome of a cancelled task throws, and the exception carries the token,
        // so a caller can tell which source ended the wait.
        delay.StatePtr()->ThrowIfNotSucceeded();
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_TRUE(e.CancellationToken() == cts.Token());
    }
    // A token that is already cancelled ends the wait within the call, without a pump.
    EXPECT_EQ(FrameTasks::DelayFrame(5, FramePhase::Update, cts.Token()).Status(),
              FrameTaskStatus::Canceled);
}

TEST(FrameTasks, WaitUntilAndWhileTestAtOnceAndThenEachFrame) {
    test::TestApp app;
    int counter = 0;
    // The counter rises in EarlyUpdate, before the conditions below are tested in the same frame,
    // so at each of those tests it equals the number of frames run.
    auto tick = app.Loop().AddPhaseHook(FramePhase::EarlyUpdate, [&] { ++counter; });
    EXPECT_TRUE(FrameTasks::WaitUntil([] { return true; }).IsCompleted());
    EXPECT_TRUE(FrameTasks::WaitWhile([] { return false; }).IsCompleted());
    auto until = FrameOfCompletion(FrameTasks::WaitUntil([&] { return counter >= 3; }));
    auto whileLow = FrameOfCompletion(FrameTasks::WaitWhile([&] { return counter < 2; }));
    // The test made by the call itself sees counter 0 and returns false; the throw comes in frame
    // 1. It is kept in the task and does not escape from RunFrames.
    auto throwing = FrameTasks::WaitUntil([&]() -> bool {
        if (counter == 1) throw std::runtime_error("condition failed");
        return false;
    });
    app.RunFrames(4);
    EXPECT_EQ(until.StatePtr()->TakeValue(), 3);
    EXPECT_EQ(whileLow.StatePtr()->TakeValue(), 2);
    EXPECT_EQ(throwing.Status(), FrameTaskStatus::Faulted);
    EXPECT_THROW(throwing.StatePtr()->ThrowIfNotSucceeded(), std::runtime_error);
}

FrameTask<int> ValueAfterFrames(int frames, int value) {
    co_await FrameTasks::DelayFrame(frames);
    co_return value;
}

FrameTask<int> FailAfterFrames(int frames, std::string message) {
    co_await FrameTasks::DelayFrame(frames);
    throw std::runtime_error(message);
}

TEST(FrameTasks, WhenAllKeepsArgumentOrderAndReportsTheFirstFailure) {
    test::TestApp app;
    std::vector<FrameTask<int>> tasks;
    tasks.push_back(ValueAfterFrames(3, 1));
    tasks.push_back(ValueAfterFrames(1, 2));
    tasks.push_back(FrameTasks::FromResult(3));
    // The parts end on frame 3, on frame 1 and at once, so the whole ends on frame 3 with the
    // slowest.
    auto all = FrameTasks::WhenAll(std::move(tasks));
    app.RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    app.RunFrame();
    EXPECT_EQ(all.StatePtr()->TakeValue(), (std::vector<int>{1, 2, 3}));

    std::vector<FrameTask<int>> failing;
    failing.push_back(ValueAfterFrames(1, 1));
    failing.push_back(FailAfterFrames(2, "late failure"));
    failing.push_back(FailAfterFrames(1, "early failure"));
    // Begun at frame 3, the third task fails on frame 4 and the second on frame 5. Both have
    // failed when the status is read, so there is a real choice of which to report.
    auto failed = FrameTasks::WhenAll(std::move(failing));
    app.RunFrames(2);
    ASSERT_EQ(failed.Status(), FrameTaskStatus::Faulted);
    try {
        failed.StatePtr()->ThrowIfNotSucceeded();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "late failure");  // argument order, not time order
    }
    EXPECT_TRUE(FrameTasks::WhenAll(std::vector<FrameTask<>>{}).IsCompleted());
    auto mixed = FrameTasks::WhenAll(FrameTasks::NextFrame(), ValueAfterFrames(2, 0));
    app.RunFrames(2);
    EXPECT_EQ(mixed.Status(), FrameTaskStatus::Succeeded);
}

TEST(FrameTasks, WhenAnyTakesTheFirstGivenAmongThoseEnded) {
    test::TestApp app;
    std::vector<FrameTask<int>> done;
    done.push_back(ValueAfterFrames(5, 0));
    done.push_back(FrameTasks::FromResult(10));
    done.push_back(FrameTasks::FromResult(20));
    // The result pairs the winner's index with its value. Indexes 1 and 2 have both ended already,
    // and the lower one wins, giving (1, 10).
    auto first = FrameTasks::WhenAny(std::move(done));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.StatePtr()->TakeValue(), (std::pair<int, int>(1, 10)));

    // Tasks without a value yield the index alone: the delay of 2 at index 1 beats the delay of 4.
    auto race = FrameTasks::WhenAny(FrameTasks::DelayFrame(4), FrameTasks::DelayFrame(2));
    app.RunFrames(2);
    EXPECT_EQ(race.StatePtr()->TakeValue(), 1);
    app.RunFrames(5);  // the loser ends unseen, and the late one above too
}

FrameTask<> FailNow(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but it makes the function a coroutine. Without it the throw would go straight
    // to the caller and not into the task.
    co_return;
}

FrameTask<> FailLater(std::string message) {
    co_await FrameTasks::NextFrame();
    throw std::runtime_error(message);
}

TEST(FrameTasks, ForgetLogsAFailureButNotACancellation) {
    test::TestApp app;
    test::LogCapture log;
    FailNow("failed at once").Forget();
    FailLater("failed later").Forget();
    FrameTasks::FromCanceled().Forget();
    FrameTasks::NextFrame().Forget();
    // The first body fails during its own call, so its message is there before any frame runs; the
    // second fails only after its next frame.
    EXPECT_TRUE(log.Contains("failed at once"));
    EXPECT_FALSE(log.Contains("failed later"));
    app.RunFrames(2);
    EXPECT_TRUE(log.Contains("failed later"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2);
}

// The source is a copy that shares its state with the caller's, so completing the caller's one
// ends the task awaited here. The refusal of the second await is caught, and the coroutine itself
// therefore ends successfully.
FrameTask<> AwaitTwice(FrameTaskCompletionSource<> source, std::string* outcome) {
    auto task = source.Task();
    co_await task;
    try {
        co_await task;
    } catch (const InvalidOperationException&) {
        *outcome = "refused";
    }
}

TEST(FrameTasks, AFrameTaskIsAwaitedOnce) {
    test::TestApp app;
    FrameTaskCompletionSource<> source;
    std::string outcome;
    auto waiter = AwaitTwice(source, &outcome);
    // Resumes the waiter inside this call, which is why outcome can be checked below with no frame
    // run.
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_FALSE(source.TrySetResult());
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(outcome, "refused");
    EXPECT_EQ(waiter.Status(), FrameTaskStatus::Succeeded);
}

TEST(FrameTasks, OffTheMainThreadOrWithoutALoopTheyRefuse) {
    // Has to come before the application is built, while this thread has no loop.
    EXPECT_THROW(FrameTasks::NextFrame(), InvalidOperationException);
    test::TestApp app;
    FrameTaskCompletionSource<int> source;
    bool refused = false;
    std::thread([&] {
        // An exception that leaves a std::thread function ends the process, so it is caught here
        // and passed out through a flag read after the join.
        try {
            source.TrySetResult(1);
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // The refused call did not use up the completion, so the main thread can still set the result.
    EXPECT_TRUE(source.TrySetResult(2));
}

TEST(FrameTasks, TimeoutTokenCountsScaledFrameTime) {
    test::TestApp app(0.5);
    auto token = FrameTasks::TimeoutToken(2.0);
    CancellationTokenSource paused;
    FrameTasks::CancelAfterSlim(paused, 1.0);
    // Three frames of 0.5 s make 1.5 s: past the limit of 1.0 but short of 2.0. The ten frames at
    // scale 0 add nothing, and one more normal frame reaches 2.0 exactly.
    app.RunFrames(3);
    EXPECT_FALSE(token.IsCancellationRequested());
    engine::Time::SetTimeScale(0.0f);
    app.RunFrames(10);
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(paused.IsCancellationRequested());  // 1 s had passed before the pause
    engine::Time::SetTimeScale(1.0f);
    app.RunFrame();
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(FrameTasks, StandardAndFrameTasksConvertBothWays) {
    test::TestApp app;
    TaskCompletionSource<int> source;
    auto asFrame = AsFrameTask(source.Task());
    std::thread([source] { source.SetResult(9); }).join();
    // The value was set on another thread, so the frame task ends only once the loop runs.
    EXPECT_FALSE(asFrame.IsCompleted());
    app.RunFrame();
    EXPECT_EQ(asFrame.StatePtr()->TakeValue(), 9);

    auto asTask = ValueAfterFrames(2, 4).AsTask();
    app.RunFrames(2);
    EXPECT_EQ(asTask.GetResult(), 4);
    auto failed = FailLater("through the bridge").AsTask();
    app.RunFrame();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
}

// Under LeakSanitizer this fails if a waiting coroutine frame is left behind.
FrameTask<> WaitForever(std::shared_ptr<int> marker) {
    // The parameter lives in the coroutine frame, so the marker is released when that frame is
    // destroyed.
    co_await FrameTasks::WaitUntil([] { return false; });
    (void)marker;
}

TEST(FrameTasks, WaitingFrameTasksAreFreedWithTheirLoop) {
    auto app = std::make_unique<test::TestApp>();
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = marker;
    // Moving the marker in leaves the coroutine as its only owner; a copy kept here would stop
    // watch from expiring.
    auto waiting = WaitForever(std::move(marker));
    WaitForever(std::make_shared<int>(1)).Forget();
    app->RunFrames(3);
    EXPECT_FALSE(watch.expired());
    // The waiting coroutine goes with the loop, but the task handle outlives both and still
    // answers, as not completed.
    app.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(waiting.IsCompleted());
}

TEST(FrameTasks, AFailedFrameTaskDroppedUnawaitedIsReported) {
    test::TestApp app;
    test::LogCapture log;
    { auto dropped = FailNow("never awaited"); }
    { auto canceled = FrameTasks::FromCanceled(); }
    // The inner braces destroy both tasks before this check. The failed one is reported when
    // dropped, the cancelled one is not.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("never awaited"));
}

}  // namespace
}  // namespace pev::tasks
