/*
 * Drives the frame loop mostly through TestApp, whose clock moves by the amounts the tests pass
 * in, so that step counts and orders are exact. Hooks on phases write to a local list or counter,
 * RunFrame runs them, and the expectations read the record. Other tests cover work posted to the
 * main context, which loop is current while loops nest, and what becomes of queued work when a
 * loop dies. The last test runs on real time and therefore sets only lower bounds on it.
 */
#include "platform/engine/frame_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::engine {
namespace {

using tasks::SynchronizationContext;

TEST(FrameLoop, RunsPhasesInOrderWithOneFixedRunPerStepDue) {
    test::TestApp app;
    app.Time().SetFixedDeltaTime(0.02f);
    std::vector<std::string> seen;
    std::vector<Subscription> subs;
    for (FramePhase phase : tasks::kFramePhases) {
        // The phase is captured by value because the loop variable is gone by the time the hooks
        // run; the list outlives them and is captured by reference.
        subs.push_back(app.Loop().AddPhaseHook(
            phase, [&seen, phase] { seen.emplace_back(tasks::ToString(phase)); }));
    }
    app.RunFrame(0.05);  // two fixed steps are due: 0.02 and 0.04
    EXPECT_EQ(seen, (std::vector<std::string>{"Input", "MainThreadWork", "EarlyUpdate", "Update",
                                              "Routines", "FixedUpdate", "FixedUpdate",
                                              "LateUpdate", "Tweens", "EndOfFrame", "Render"}));
}

// Expected steps are frames * dt * scale / fixed: 4 * 0.05 * 1 / 0.02 = 10, and at half speed 10 *
// 0.02 * 0.5 / 0.02 = 5.
TEST(FrameLoop, FixedStepsFollowScaledTime) {
    struct Case {
        double dt;
        float fixed;
        float scale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02, 0.02f, 1.0f, 50, 50},  // one step per frame, no drift over the run
        {0.01, 0.02f, 1.0f, 10, 5},   // a step every second frame
        {0.05, 0.02f, 1.0f, 4, 10},   // 0.2 s of frames
        {0.02, 0.02f, 0.5f, 10, 5},   // half speed
        {0.02, 0.02f, 0.0f, 10, 0},   // paused: no physics
    };
    for (const auto& c : cases) {
        // A new app for each case, so no part of a step left over from one case counts towards the
        // next.
        test::TestApp app;
        app.Time().SetFixedDeltaTime(c.fixed);
        app.Time().SetTimeScale(c.scale);
        int steps = 0;
        auto sub = app.Loop().AddPhaseHook(FramePhase::FixedUpdate, [&] { ++steps; });
        app.RunFrames(c.frames, c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST(FrameLoop, HooksRunByOrderThenRegistrationAndChangesApplyAtTheNextRun) {
    test::TestApp app;
    std::vector<std::string> seen;
    Subscription late;
    auto a = app.Loop().AddPhaseHook(
        FramePhase::Update, [&] { seen.push_back("a"); }, 5);
    auto b = app.Loop().AddPhaseHook(
        FramePhase::Update, [&] { seen.push_back("b"); }, -1);
    auto c = app.Loop().AddPhaseHook(
        FramePhase::Update, [&] { seen.push_back("c"); }, 5);
    // Declared before it is assigned, because the hook captures it by reference to remove itself.
    Subscription self;
    self = app.Loop().AddPhaseHook(FramePhase::Update, [&] {
        seen.push_back("once");
        self.Reset();  // removing itself mid-call is safe
        // Order -5 would put this ahead of "b", but the Update run is already under way, so it
        // first shows up in the second frame.
        late = app.Loop().AddPhaseHook(
            FramePhase::Update, [&] { seen.push_back("late"); }, -5);
    });
    app.RunFrame();
    // The hook added without an order falls between -1 and 5; "a" and "c" share 5 and keep the
    // order they were added in.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "once", "a", "c"}));
    seen.clear();
    c.Reset();
    app.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "b", "a"}));
}

TEST(FrameLoop, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    test::TestApp app;
    test::LogCapture log;
    int after = 0;
    auto bad = app.Loop().AddPhaseHook(FramePhase::Update,
                                       [] { throw std::runtime_error("hook failed"); });
    auto same = app.Loop().AddPhaseHook(FramePhase::Update, [&] { ++after; });
    auto later = app.Loop().AddPhaseHook(FramePhase::Render, [&] { ++after; });
    app.RunFrames(2);
    // Two frames with two healthy hooks each, one in the phase of the throwing hook and one in a
    // later phase. The bad hook stays registered, hence one exception per frame.
    EXPECT_EQ(after, 4);
    EXPECT_EQ(log.Count(LogType::Exception), 2);
    EXPECT_TRUE(log.Contains("hook failed"));
}

// Posted work runs between Input and EarlyUpdate. Work that posts itself again waits for the next
// frame, so it can't keep the current one from ending.
TEST(FrameLoop, PostedWorkRunsAfterInputAndWorkPostedMeanwhileWaitsAFrame) {
    test::TestApp app;
    std::vector<std::string> seen;
    auto input = app.Loop().AddPhaseHook(FramePhase::Input, [&] { seen.push_back("input"); });
    auto early = app.Loop().AddPhaseHook(FramePhase::EarlyUpdate, [&] { seen.push_back("early"); });
    auto context = SynchronizationContext::Main();
    ASSERT_EQ(context, app.Loop().Context());
    context->Post([&] {
        seen.push_back("posted");
        context->Post([&] { seen.push_back("re-posted"); });
    });
    app.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "posted", "early"}));
    seen.clear();
    app.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "re-posted", "early"}));
}

// If the inner call did run a frame, it would call this same hook again and recurse without end.
// It is logged instead, and neither the update count nor the frame count goes past 1.
TEST(FrameLoop, RunFrameFromInsideAFrameIsRefused) {
    test::TestApp app;
    test::LogCapture log;
    int updates = 0;
    auto sub = app.Loop().AddPhaseHook(FramePhase::Update, [&] {
        ++updates;
        app.Loop().RunFrame();
    });
    app.RunFrame();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(app.Time().frameCount(), 1);
    EXPECT_TRUE(log.Contains("called from inside a frame"));
}

TEST(FrameLoop, BecomingCurrentInstallsTheMainContextAndLeavingRestoresThePrevious) {
    // On the heap so that the test can destroy it midway and look at the state with no loop left.
    auto outer = std::make_unique<test::TestApp>();
    auto outerContext = outer->Loop().Context();
    {
        test::TestApp inner;
        EXPECT_EQ(FrameLoop::Current(), &inner.Loop());
        EXPECT_EQ(SynchronizationContext::Current(), inner.Loop().Context());
        EXPECT_EQ(SynchronizationContext::Main(), inner.Loop().Context());
        EXPECT_EQ(SynchronizationContext::MainThreadId(), std::this_thread::get_id());
        EXPECT_EQ(tasks::FrameScheduler::Current(), &inner.Loop().Scheduler());
        EXPECT_TRUE(SynchronizationContext::IsOnMainContext());
    }
    EXPECT_EQ(FrameLoop::Current(), &outer->Loop());
    EXPECT_EQ(SynchronizationContext::Main(), outerContext);
    outer.reset();
    EXPECT_EQ(FrameLoop::Current(), nullptr);
    EXPECT_EQ(SynchronizationContext::Main(), nullptr);
    EXPECT_EQ(SynchronizationContext::Current(), nullptr);
}

TEST(FrameLoop, DestroyingTheLoopDropsPostedWorkAndRefusesMore) {
    auto app = std::make_unique<test::TestApp>();
    auto context = app->Loop().Context();
    // The only strong reference moves into the posted closure, so the weak pointer expires only if
    // the closure itself is destroyed, not merely left unrun.
    auto owned = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owned;
    bool ran = false;
    context->Post([owned = std::move(owned), &ran] { ran = true; });
    app.reset();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
    // The context outlives its loop through this handle, and says by its return value that the
    // work was not taken.
    EXPECT_FALSE(context->Post([&ran] { ran = true; }));
}

TEST(FrameLoop, ManualClockLoopNeverSleeps) {
    test::TestApp app;
    int frames = 0;
    app.Loop().SetTargetFrameRate(1);  // would be a second per frame on a real clock
    const auto start = std::chrono::steady_clock::now();
    // The counter is read before it is raised, so the condition holds for 0 to 119 and gives 120
    // frames.
    app.Loop().Run([&] { return frames++ < 120; });
    // Two minutes if it slept; a busy machine takes far less than one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(app.Time().frameCount(), 120);
}

TEST(FrameLoop, SteadyClockLoopIsPacedAtTheTargetRate) {
    FrameLoop loop;
    loop.SetTargetFrameRate(100);
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    loop.Run([&] { return frames++ < 5; });
    // At 100 frames a second a frame lasts 10 ms, and five frames have four gaps between them: 40
    // ms. There is no upper bound, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(loop.GetTime().frameCount(), 5);
    EXPECT_GT(loop.GetTime().unscaledTime(), 0.03f);
}

}  // namespace
}  // namespace pev::engine
