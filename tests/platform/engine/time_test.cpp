/*
 * Checks the time values a frame produces by running a test app with chosen frame lengths and
 * reading the static Time functions. Those functions read the Time of the current app's loop, so a
 * test creates its app before it changes any setting, and a new app starts from the defaults
 * again.
 */
#include "platform/engine/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/frame_loop.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::engine {
namespace {

TEST(Time, ScaledAndUnscaledTimesFollowTheTimeScale) {
    test::TestApp app;
    EXPECT_EQ(Time::frameCount(), 0);
    app.RunFrames(10, 0.1);
    Time::SetTimeScale(0.5f);
    app.RunFrames(10, 0.1);
    EXPECT_EQ(Time::frameCount(), 20);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Ten frames of 0.1 at scale 1 give 1.0, and ten at scale 0.5 give 0.5 more. Unscaled time
    // counts all twenty in full, hence 2.0.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 2.0, 1e-9);
}

TEST(Time, AtTimeScaleZeroScaledTimeStopsAndRealTimeRuns) {
    test::TestApp app;
    app.RunFrames(3, 0.25);
    Time::SetTimeScale(0.0f);
    app.RunFrames(4, 0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Three frames of 0.25 ran before the scale dropped to 0. The unscaled clock adds the other
    // four: 0.75 + 1.0 = 1.75.
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.75f);
    // Real time reads the clock live, between frames too.
    app.AdvanceClock(0.5);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.25f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.75f);
}

TEST(Time, MaximumDeltaTimeCapsOnlyTheScaledStep) {
    test::TestApp app;
    Time::SetMaximumDeltaTime(0.1f);
    Time::SetTimeScale(2.0f);
    app.RunFrame(0.5);
    // The cap is applied before the scale: 0.5 is cut to 0.1, then doubled to 0.2. Scaling first
    // would have given 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
}

TEST(Time, InsideAFixedStepDeltaAndTimeAreTheFixedOnes) {
    test::TestApp app;
    Time::SetFixedDeltaTime(0.02f);
    std::vector<float> times;
    float delta = 0;
    bool inStep = false;
    // The values are copied out within the hook, since they are different again once the step is
    // over.
    auto sub = app.Loop().AddPhaseHook(FramePhase::FixedUpdate, [&] {
        times.push_back(Time::time());
        delta = Time::deltaTime();
        inStep = Time::inFixedTimeStep();
    });
    app.RunFrame(0.05);
    EXPECT_FLOAT_EQ(delta, 0.02f);
    EXPECT_TRUE(inStep);
    // A frame of 0.05 holds two steps of 0.02; the remaining 0.01 is too short for a third. An
    // assert, because the next lines index the vector.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_FLOAT_EQ(times[0], 0.02f);
    EXPECT_FLOAT_EQ(times[1], 0.04f);
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
}

TEST(Time, InvalidSettingsAreRefusedWithAnErrorAndTheOldValueKept) {
    test::TestApp app;
    test::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {-1.0f, nan, inf}) Time::SetTimeScale(bad);
    // Zero is refused here and for the maximum step, but not for the time scale, where it means
    // standing still.
    for (float bad : {0.0f, -0.02f, nan}) Time::SetFixedDeltaTime(bad);
    for (float bad : {0.0f, -1.0f, nan}) Time::SetMaximumDeltaTime(bad);
    // Three setters with three bad values each, one error per call.
    EXPECT_EQ(log.Count(LogType::Error), 9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 3600.0f);
    // A positive but tiny step is not refused; it is raised to the minimum of 0.0001.
    Time::SetFixedDeltaTime(1e-7f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0001f);
}

TEST(Time, TheFacadeReadsTheCurrentLoopOrStandingTimes) {
    {
        test::TestApp app;
        app.RunFrames(2);
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_EQ(&Time::Current(), &app.Time());
    }
    ASSERT_EQ(FrameLoop::Current(), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Real time comes from a clock even without a loop, so only its sign can be checked.
    EXPECT_GE(Time::realtimeSinceStartup(), 0.0f);
}

}  // namespace
}  // namespace pev::engine
