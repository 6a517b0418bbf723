/*
 * Checks the life of a single value tween, from its delay and start through loops, pauses and
 * completion to its kill, by running whole 1/16 s frames and comparing one float and a list of
 * callback names. The fixture builds tweens whose getter and setter work on its own `value`, so
 * two tweens in one test compete for the same property. Linear easing is used wherever the
 * expected number should follow directly from elapsed time. Times are multiples of a frame, which
 * lets many results be compared without a wide tolerance.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/math/animation_curve.h"
#include "platform/tween/tweens.h"
#include "support/log_capture.h"
#include "tween_world.h"

namespace pev::tween {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    // The getter is only handed over here, not called, so a test may still change `value` until
    // the tween starts and reads it.
    Tween Value(float end, float duration) {
        return To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Records every callback of a tween into `events`.
    Tween Recorded(Tween t) {
        // The names land in one list in firing order, so a test can compare the exact sequence or
        // only count one kind.
        return t.OnStart([this] { events.push_back("start"); })
            .OnUpdate([this] { events.push_back("update"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name ? 1 : 0;
        return n;
    }

    test::TweenWorld w;
    float value = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenTest, AValueFollowsItsEaseOnTheClockAndTheHandleGoesNullWhenDone) {
    // The frame counts are steps from the previous check, not positions since the start.
    struct Case {
        Ease ease;  // Unset: the default ease
        std::vector<std::pair<int, float>> framesAndValues;
    };
    // Each row adds up to 16 frames, the tween's full second, so the handle must be null after it.
    // In-cubic at half time gives 0.5 * 0.5 * 0.5 * 10 = 1.25.
    const std::vector<Case> cases = {
        {Ease::Linear, {{4, 2.5f}, {4, 5.0f}, {8, 10.0f}}},
        {Ease::Unset, {{8, 7.5f}, {8, 10.0f}}},  // out-quad: 0.75 of the way at half time
        {Ease::InCubic, {{8, 1.25f}, {8, 10.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        value = 0.0f;
        Tween t = Value(10.0f, 1.0f);
        // SetEase is left out for Unset, so that row really exercises the ease a tween has when
        // none is chosen.
        if (c.ease != Ease::Unset) t.SetEase(c.ease);
        EXPECT_FLOAT_EQ(value, 0.0f);  // nothing moves before the Tweens phase
        EXPECT_TRUE(t.IsPlaying());
        for (const auto& [frames, expected] : c.framesAndValues) {
            w.RunFrames(frames);
            EXPECT_NEAR(value, expected, 1e-4f);
        }
        EXPECT_FALSE(t);  // auto-killed at its end
        EXPECT_TRUE(t == nullptr);
        EXPECT_FALSE(t.IsPlaying());
        // A null handle answers queries with neutral values instead of failing.
        EXPECT_EQ(t.Duration(), 0.0f);
    }
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEndsAndRelativeEndsAddToIt) {
    Tween t = Recorded(Value(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f));
    w.RunSeconds(0.25);
    value = 4.0f;  // moved by someone else during the delay
    w.RunSeconds(0.25);
    // The delay ends exactly on this frame: the tween has started and read 4 as its start, but has
    // made no progress yet.
    EXPECT_EQ(Count("start"), 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    w.RunSeconds(0.5);
    // Half way from the late start value: 4 + 0.5 * (10 - 4) = 7. A start read at creation would
    // have given 5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);  // the delay is not part of it

    // Without this kill the first tween would go on writing `value` alongside the relative one
    // below.
    t.Kill();
    value = 3.0f;
    Value(2.0f, 0.5f).SetEase(Ease::Linear).SetRelative();
    w.RunSeconds(0.5);
    // The relative end is added to the start: 3 + 2 = 5.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndCountTheirSteps) {
    struct Case {
        const char* title;
        int loops;
        LoopType type;
        std::vector<std::pair<double, float>> timesAndValues;  // seconds since the start
        float end;
    };
    // Each loop lasts 0.5 s. At 0.625 s the second loop is a quarter through, which is 0.25 when
    // it restarts and 0.75 when it comes back. An even number of yoyo loops ends on the start
    // value.
    const std::vector<Case> cases = {
        {"restart x3", 3, LoopType::Restart, {{0.25, 0.5f}, {0.625, 0.25f}, {1.25, 0.5f}}, 1.0f},
        {"yoyo x3",
         3,
         LoopType::Yoyo,
         {{0.25, 0.5f}, {0.625, 0.75f}, {1.0, 0.0f}, {1.25, 0.5f}},
         1.0f},
        {"yoyo x2", 2, LoopType::Yoyo, {{0.75, 0.5f}}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        value = 0.0f;
        events.clear();
        Tween t = Recorded(Value(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type));
        EXPECT_FLOAT_EQ(t.Duration(), 0.5f * c.loops);
        EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
        double at = 0.0;
        for (const auto& [time, expected] : c.timesAndValues) {
            // RunSeconds advances by a span while the table holds times since the start, so the
            // previous time is subtracted.
            w.RunSeconds(time - at);
            at = time;
            EXPECT_NEAR(value, expected, 1e-5f) << "at " << time;
        }
        w.RunSeconds(0.5 * c.loops - at);
        EXPECT_FLOAT_EQ(value, c.end);
        // The last loop counts as a step too, while completion fires once for the whole tween.
        EXPECT_EQ(Count("step"), c.loops);
        EXPECT_EQ(Count("complete"), 1);
        EXPECT_FALSE(t);
    }
}

TEST_F(TweenTest, EndlessLoopsReportAnInfiniteDurationAndCompleteAtTheEndOfTheirLoop) {
    Tween t = Value(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(t.Duration()));
    w.RunSeconds(5.25);
    EXPECT_TRUE(t.IsPlaying());
    // 5.25 s are ten and a half loops of 0.5 s: ten are done and the eleventh is half way, which
    // is also what the per-loop percentage reports.
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_NEAR(t.ElapsedPercentage(false), 0.5f, 1e-5f);
    t.Complete();  // loop 11 runs forward: it ends on the end value
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, KillSkipsTheCompletionWhileCompleteRunsIt) {
    // The action is a plain function pointer, so the lambdas in the table cannot capture and get
    // the handle as their argument.
    struct Case {
        const char* title;
        void (*act)(Tween&);
        std::vector<std::string> after;  // callbacks fired by the action
        float value;
    };
    const std::vector<Case> cases = {
        {"Kill()", [](Tween& t) { t.Kill(); }, {"kill"}, 5.0f},
        {"Kill(true)",
         [](Tween& t) { t.Kill(true); },
         {"update", "step", "complete", "kill"},
         10.0f},
        {"Complete()",
         [](Tween& t) { t.Complete(); },
         {"update", "step", "complete", "kill"},
         10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        value = 0.0f;
        Tween t = Recorded(Value(10.0f, 1.0f).SetEase(Ease::Linear));
        w.RunSeconds(0.5);
        // Dropping the events of the first half second leaves only what the action itself fires,
        // before any further frame runs.
        events.clear();
        c.act(t);
        EXPECT_EQ(events, c.after);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(t);
        events.clear();
        // More frames show that the ended tween is really out of the manager: no callback and no
        // write follows.
        w.RunFrames(2);
        EXPECT_TRUE(events.empty());
        EXPECT_FLOAT_EQ(value, c.value);
        t.Kill();  // a second kill on a null handle is harmless
    }
}

TEST_F(TweenTest, AKeptTweenStaysAfterCompletionAndRestartsFromItsStartWithItsDelay) {
    Tween t = Recorded(Value(10.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25f));
    // 0.25 s of delay and 0.5 s of movement end exactly here; without auto-kill the handle stays
    // valid and reports completion.
    w.RunSeconds(0.75);
    EXPECT_TRUE(t);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Count("kill"), 0);

    value = 99.0f;  // the restart goes back to the start value read the first time
    events.clear();
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(value, 0.0f);  // in its delay again
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The list was cleared before the restart, so the start callback has fired again for the
    // replay.
    EXPECT_EQ(Count("start"), 1);
    t.Restart(false);  // without the delay
    w.RunSeconds(0.25);
    // With the delay the value would still be 0 here; without it, 0.25 s is already half of the
    // movement.
    EXPECT_FLOAT_EQ(value, 5.0f);
    t.Kill();
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, PauseHoldsThePositionAndPlayGoesOn) {
    Tween t = Value(10.0f, 1.0f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    w.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.25f);
    t.Play();
    // The paused second does not count: 0.25 s before it and 0.75 s after it make up the full
    // duration.
    w.RunSeconds(0.75);
    EXPECT_FLOAT_EQ(value, 10.0f);

    // Created paused (a held sequence works the same): nothing is read or written.
    value = 1.0f;
    Tween held = Value(5.0f, 0.5f).Pause();
    w.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(held.Elapsed(), 0.0f);
}

TEST_F(TweenTest, AZeroLengthTweenCompletesAtItsFirstUpdate) {
    // With no duration the loops collapse into one step. Four yoyo loops would otherwise finish on
    // the start value, but this ends on 3 with a single "step".
    Tween t = Recorded(Value(3.0f, 0.0f).SetLoops(4, LoopType::Yoyo));
    EXPECT_FLOAT_EQ(t.Duration(), 0.0f);
    w.RunFrame();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, AnUnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneWaits) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween u = To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetUnscaled();
    w.world.App().Time().SetTimeScale(0.0f);
    // RunSeconds counts frames of the unscaled clock, so time scale 0 stops only the scaled tween.
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    w.world.App().Time().SetTimeScale(0.5f);
    w.RunSeconds(0.5);
    // Half a second at scale 0.5 is 0.25 s of scaled time, half of the tween's length.
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u);
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheLaterWinsWhileTheEarlierStillEnds) {
    Tween first = Recorded(Value(10.0f, 1.0f).SetEase(Ease::Linear));
    w.RunSeconds(0.5);
    Tween second = Value(-10.0f, 0.25f).SetEase(Ease::Linear);
    w.RunSeconds(0.125);
    // The second read its start after the first had written its frame (5.625), then
    // wrote last: half way from there to -10.
    EXPECT_FLOAT_EQ(value, -2.1875f);
    EXPECT_TRUE(first.IsPlaying());
    w.RunSeconds(0.125);
    EXPECT_FLOAT_EQ(value, -10.0f);
    EXPECT_FALSE(second);
    // Alone again, the first writes its own course and completes with its callbacks.
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenTest, ACustomCurveEasesOverNormalisedTime) {
    // Holds at 0 for the first half, then rises straight to 1.
    engine::AnimationCurve curve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});
    // The curve maps the share of time to the share of the distance: at 0.75 it has climbed to
    // 0.5, so the value is 4.
    Value(8.0f, 1.0f).SetEase(curve);
    w.RunSeconds(0.5);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    w.RunSeconds(0.25);
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(value, 8.0f);

    test::LogCapture log;
    value = 0.0f;
    Value(8.0f, 1.0f).SetEase(engine::AnimationCurve{});
    EXPECT_TRUE(log.Contains("an ease curve without keys is ignored"));
    w.RunSeconds(0.5);
    // The default ease covers 0.75 of the way at half time: 0.75 * 8 = 6.
    EXPECT_FLOAT_EQ(value, 6.0f);  // the default ease
}

TEST_F(TweenTest, CallbacksMayRestartOrKillTheirTweenAndFailuresAreLogged) {
    test::LogCapture log;
    int passes = 0;
    Tween t = Value(1.0f, 0.25f).SetEase(Ease::Linear);
    // A restart inside the completion callback must win over the auto-kill. Three passes of 0.25 s
    // fit into the second, and the third asks for no restart, so the tween then goes.
    t.OnComplete([&] {
        if (++passes < 3) t.Restart();
    });
    w.RunSeconds(1.0);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(t);

    value = 0.0f;
    Tween failing =
        Value(1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([] { throw std::runtime_error("boom"); });
    w.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 1.0f);  // the failure did not stop it
    EXPECT_TRUE(log.Contains("boom"));

    value = 0.0f;
    Tween self = Value(1.0f, 1.0f).SetEase(Ease::Linear);
    // The callback is set in a separate statement because it kills through `self`, which must
    // already hold the tween. The kill lands in the eighth frame, during the tween's own update,
    // and the other eight leave 0.5 in place.
    self.OnUpdate([&] {
        if (value >= 0.5f) self.Kill();
    });
    w.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndReplacedBySafeOnes) {
    test::LogCapture log;
    // NaN compares false with everything, so a plain check for a delay below 0 would let it
    // through.
    Tween t = Value(1.0f, -2.0f)
                  .SetDelay(std::numeric_limits<float>::quiet_NaN())
                  .SetEase(static_cast<Ease>(77));
    EXPECT_TRUE(log.Contains("A tween's duration must be 0 or more seconds, not -2; 0 is used"));
    EXPECT_TRUE(log.Contains("A tween's delay must be 0 or more seconds"));
    EXPECT_TRUE(log.Contains("Ease code 77 is unknown"));
    EXPECT_FLOAT_EQ(t.Duration(), 0.0f);
    // With both duration and delay replaced by 0, one frame is enough to finish.
    w.RunFrame();
    EXPECT_FLOAT_EQ(value, 1.0f);

    // An empty getter is refused at creation: the result is a null handle and no tween has to call
    // the missing function later.
    Tween none = To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains("To was given no target, getter or setter"));
}

}  // namespace
}  // namespace pev::tween
