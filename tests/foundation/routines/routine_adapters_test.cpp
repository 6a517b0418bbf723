/*
 * Checks the bridges that turn frame delays, routines and engine operations into awaitable tasks,
 * by stepping a simulated world frame by frame. A test makes a task on a runner component, runs a
 * counted number of frames and reads the task's state before and after the frame that should end
 * it. The counts are exact on purpose: a watcher that notices an end one frame early or late fails
 * here. Errors are counted through the captured log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/routines/async_behaviour_extensions.h"
#include "foundation/routines/async_coroutine_extensions.h"
#include "foundation/routines/coroutine_extensions.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/routines/engine_operation_extensions.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Each yield of null gives up the rest of the frame, so WaitFrames(2) is done once two frames have
// run after its start. A count of zero or less ends it without a wait.
engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
}

class RoutineAdaptersTest : public ::testing::Test {
  protected:
    CoroutineRunner* NewRunner() {
        return engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    }
    test::EngineWorld world;
    test::LogCapture log;
    // Members are initialised in order of declaration, so the world and the log capture stand
    // before NewRunner creates its game object.
    CoroutineRunner* runner = NewRunner();
};

TEST_F(RoutineAdaptersTest, DelayFrameCountsFramesAfterTheCall) {
    // Zero and negative counts finish inside the call; no frame is run here.
    for (int frames : {0, -2}) {
        auto task = async::BehaviourExtensions::DelayFrame(*runner, frames);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << frames;
    }
    auto task = async::BehaviourExtensions::DelayFrame(*runner, 3);
    world.RunFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    world.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(RoutineAdaptersTest, ToTaskEndsWithTheRoutineOrAtOnceWithout) {
    EXPECT_TRUE(
        async::CoroutineExtensions::ToTask(engine::Coroutine(), *runner).IsCompletedSuccessfully());
    EXPECT_TRUE(
        async::CoroutineExtensions::ToTask(engine::Routine(), *runner).IsCompletedSuccessfully());

    // The routine behind the handle ends in frame 2, and the task made from it in frame 3. The
    // body with four yields is still running then.
    engine::Coroutine running = runner->StartCoroutine(WaitFrames(2));
    auto byHandle = async::CoroutineExtensions::ToTask(running, *runner);
    auto byBody = async::CoroutineExtensions::ToTask(WaitFrames(4), *runner);
    world.RunFrames(2);
    EXPECT_TRUE(running.IsDone());
    world.RunFrame();  // the watcher sees the end in the frame after
    EXPECT_TRUE(byHandle.IsCompletedSuccessfully());
    EXPECT_FALSE(byBody.IsCompleted());
    // Five frames in all, one more than the body's four yields.
    world.RunFrames(2);
    EXPECT_TRUE(byBody.IsCompletedSuccessfully());
}

TEST_F(RoutineAdaptersTest, AsTaskGivesTrueAndWaitsAFrameForNoHandle) {
    // Unlike ToTask, AsTask does not finish at once for an empty handle: the task needs one frame.
    auto none = CoroutineExtensions::AsTask(engine::Coroutine(), *runner);
    EXPECT_FALSE(none.IsCompleted());
    world.RunFrame();
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(none.GetResult());

    auto some = CoroutineExtensions::AsTask(runner->StartCoroutine(WaitFrames(3)), *runner);
    world.RunFrames(2);
    EXPECT_FALSE(some.IsCompleted());
    // Four frames in all: three for the routine and one for the watcher to see its end.
    world.RunFrames(2);
    ASSERT_TRUE(some.IsCompletedSuccessfully());
    EXPECT_TRUE(some.GetResult());
}

// The adapters' watchers run on the given behaviour; when it stops running routines the
// tasks cannot end normally and end cancelled instead of leaving their awaiters hanging.
TEST_F(RoutineAdaptersTest, AStoppedOrInactiveBehaviourCancelsTheTask) {
    // A second runner, so that disabling it leaves the fixture's own running. The routine given to
    // AsTask lives on that other runner and goes on; its task is cancelled because the watcher's
    // behaviour stopped.
    CoroutineRunner* doomed = NewRunner();
    auto delay = async::BehaviourExtensions::DelayFrame(*doomed, 10);
    auto asTask = CoroutineExtensions::AsTask(runner->StartCoroutine(WaitFrames(10)), *doomed);
    auto body = async::CoroutineExtensions::ToTask(WaitFrames(10), *doomed);
    // Ten frames are asked for and two are run, so none of the three tasks could have ended
    // normally.
    doomed->SetEnabled(false);
    world.RunFrames(2);
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(asTask.IsCanceled());
    EXPECT_TRUE(body.IsCanceled());

    log.Clear();
    // A delay asked of a behaviour that is already disabled comes back cancelled, with no frame
    // run. The log was cleared first, so the one error belongs to this call.
    auto refused = async::BehaviourExtensions::DelayFrame(*doomed, 1);
    EXPECT_TRUE(refused.IsCanceled());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(RoutineAdaptersTest, EngineOperationTaskEndsOnTheCompletionEvent) {
    auto done = std::make_shared<engine::EngineOperation>();
    done->Complete();
    auto atOnce = async::EngineOperationExtensions::ToTask(done);
    EXPECT_TRUE(atOnce.IsCompletedSuccessfully());
    // An operation that is already complete leaves no handler subscribed.
    EXPECT_EQ(done->completedHandlerCount(), 0u);

    auto pending = std::make_shared<engine::EngineOperation>();
    auto task = async::EngineOperationExtensions::ToTask(pending);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(pending->completedHandlerCount(), 1u);
    // Progress alone, however high, must not end the task.
    pending->SetProgress(0.9f);
    EXPECT_FALSE(task.IsCompleted());
    pending->Complete();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(pending->completedHandlerCount(), 0u);  // the handler removed itself

    // Null gives a finished task, not a cancelled or pending one. The error count covers the whole
    // test.
    EXPECT_TRUE(async::EngineOperationExtensions::ToTask(nullptr).IsCompletedSuccessfully());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
