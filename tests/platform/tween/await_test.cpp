/*
 * Tries three ways of waiting for a tween: a routine that yields WaitForCompletion, and coroutines
 * that await AsTask or AsFrameTask. The waiters and the tween's own OnComplete append to one log,
 * so the order of its entries shows who resumed first. The tests end the tween by completion and
 * by Kill, wait on a handle whose tween is gone, and play a kept tween twice.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/task.h"
#include "platform/tween/tweens.h"
#include "tween_world.h"

namespace pev::tween {
namespace {

class Host : public engine::Behaviour {};

// The handle is copied into the coroutine, but the log is a reference and must outlive the wait.
engine::Routine WaitInRoutine(Tween tween, std::vector<std::string>& log) {
    co_yield tween.WaitForCompletion();
    log.push_back("routine");
}

tasks::Task<> WaitInTask(Tween tween, std::vector<std::string>& log) {
    co_await tween.AsTask();
    log.push_back("task");
}

tasks::FrameTask<> WaitInFrameTask(Tween tween, std::vector<std::string>& log) {
    co_await tween.AsFrameTask();
    log.push_back("frame task");
}

class AwaitTest : public ::testing::Test {
  protected:
    Tween Half() {
        return To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
            .OnComplete([this] { log.push_back("complete"); });
    }

    test::TweenWorld w;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    float value = 0.0f;
    std::vector<std::string> log;
};

TEST_F(AwaitTest, RoutinesAndTasksGoOnOnceTheTweenCompletes) {
    Tween t = Half();
    host->StartCoroutine(WaitInRoutine(t, log));
    auto task = WaitInTask(t, log);
    auto frameTask = WaitInFrameTask(t, log);
    // Eight frames make up the half second, a sixteenth each, so after seven the tween stands at
    // 0.4375 and nobody may have resumed.
    w.RunFrames(7);
    EXPECT_TRUE(log.empty());
    // The tasks resume where the tween ends, inside the Tweens phase; the routine polls
    // its wait in the next frame's Routines phase.
    w.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "task", "frame task"}));
    EXPECT_TRUE(task.IsCompleted());
    w.RunFrame();
    EXPECT_EQ(log.back(), "routine");
}

TEST_F(AwaitTest, AKilledTweenEndsTheWaitsAndAGoneOneDoesNotWaitAtAll) {
    Tween t = Half();
    host->StartCoroutine(WaitInRoutine(t, log));
    auto task = WaitInTask(t, log);
    auto frameTask = WaitInFrameTask(t, log);
    w.RunFrames(2);
    t.Kill();
    // Both tasks resume inside Kill, before another frame runs. No "complete" is logged, because a
    // kill without completion skips OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"task", "frame task"}));
    w.RunFrame();
    EXPECT_EQ(log.back(), "routine");
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    log.clear();
    host->StartCoroutine(WaitInRoutine(t, log));
    auto again = WaitInTask(t, log);
    auto frameAgain = WaitInFrameTask(t, log);
    // With nothing to wait for, all three run to their end inside the starting call, so the log
    // follows the call order.
    EXPECT_EQ(log, (std::vector<std::string>{"routine", "task", "frame task"}));
}

TEST_F(AwaitTest, AKeptTweenCanBeAwaitedOnEachPlay) {
    Tween t = Half().SetAutoKill(false);
    auto first = WaitInTask(t, log);
    w.RunSeconds(0.5);
    EXPECT_TRUE(first.IsCompleted());
    auto done = WaitInTask(t, log);  // complete already: no wait
    EXPECT_TRUE(done.IsCompleted());
    t.Restart();
    auto second = WaitInTask(t, log);
    EXPECT_FALSE(second.IsCompleted());
    w.RunSeconds(0.5);
    EXPECT_TRUE(second.IsCompleted());
    // The first play logs its completion, then the waiter called first and the late one called
    // done; the replay adds one completion and one waiter.
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "task", "task", "complete", "task"}));
}

}  // namespace
}  // namespace pev::tween
