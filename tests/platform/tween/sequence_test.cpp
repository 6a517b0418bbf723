/*
 * Builds sequences out of linear tweens on three floats and checks where each step lands in time.
 * Frames are run up to chosen moments, and the floats and a list of logged callback names are
 * compared with values worked out by hand. Further tests cover loops, restarts, completing against
 * killing, nesting, and the building calls that are refused with a log message. A sequence takes
 * its steps before its first frame, and a tween placed in one is then controlled through that
 * sequence.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "support/log_capture.h"
#include "tween_world.h"

namespace pev::tween {
namespace {

class SequenceTest : public ::testing::Test {
  protected:
    // A linear tween of one of the test's values.
    Tween Of(float& v, float end, float duration) {
        // The float is captured by reference and has to outlive the tween. The getter matters as
        // much as the setter: a step's start value is read when its turn comes, not when it is
        // built.
        return To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Log(const std::string& e) { events.push_back(e); }

    test::TweenWorld w;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendedJoinedAndInsertedStepsTakeTheirPlaces) {
    struct Case {
        const char* title;
        bool joinSecond;
        bool insertThird;
        float duration;
    };
    // Three in a row take 3 * 0.5 = 1.5 seconds. Joining the second saves its half second. A third
    // placed at 0.2 ends at 0.7, inside the 1.0 that the first two already take.
    const std::vector<Case> cases = {
        {"three appended", false, false, 1.5f},
        {"second joined", true, false, 1.0f},
        {"third inserted at 0.2", false, true, 1.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        Sequence s = CreateSequence();
        s.Append(Of(a, 1.0f, 0.5f));
        if (k.joinSecond) {
            s.Join(Of(b, 1.0f, 0.5f));
        } else {
            s.Append(Of(b, 1.0f, 0.5f));
        }
        if (k.insertThird) {
            s.Insert(0.2f, Of(c, 1.0f, 0.5f));
        } else {
            s.Append(Of(c, 1.0f, 0.5f));
        }
        EXPECT_FLOAT_EQ(s.Duration(), k.duration);
        // Killed before a frame has run, so the floats are untouched for the next case.
        s.Kill();
    }
}

TEST_F(SequenceTest, JoinInsertAndIntervalReachTheirValuesAtTheirTimes) {
    // a: 0 -> 1 over [0, 0.5]; b joins it, 0 -> 2 over [0, 1]; a pause until 1.25;
    // c: 0 -> 4 over [1.25, 1.75]; a inserted again at 1.5: 1 -> 0 over [1.5, 2].
    Sequence s = CreateSequence()
                     .Append(Of(a, 1.0f, 0.5f))
                     .Join(Of(b, 2.0f, 1.0f))
                     .AppendInterval(0.25f)
                     .Append(Of(c, 4.0f, 0.5f))
                     .Insert(1.5f, Of(a, 0.0f, 0.5f))
                     .InsertCallback(1.0f, [this] { Log("at 1.0"); })
                     .AppendCallback([this] { Log("at end"); })
                     .OnComplete([this] { Log("complete"); });
    // The length is the latest end of any step: the tween inserted at 1.5 ends at 2.0, after c
    // ends at 1.75. AppendCallback, called after that Insert, therefore lands at 2.0 too.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    struct Step {
        double time;
        float a, b, c;
        std::vector<std::string> events;
    };
    // The events of a row are the whole log so far, not just what is new. At 1.75 the second tween
    // of a is halfway from 1 to 0, while c has just reached 4.
    const std::vector<Step> steps = {
        {0.25, 0.5f, 0.5f, 0.0f, {}},
        {0.5, 1.0f, 1.0f, 0.0f, {}},
        {1.0, 1.0f, 2.0f, 0.0f, {"at 1.0"}},
        {1.25, 1.0f, 2.0f, 0.0f, {"at 1.0"}},  // the interval: nothing moves
        {1.5, 1.0f, 2.0f, 2.0f, {"at 1.0"}},
        {1.75, 0.5f, 2.0f, 4.0f, {"at 1.0"}},
        {2.0, 0.0f, 2.0f, 4.0f, {"at 1.0", "at end", "complete"}},
    };
    double at = 0.0;
    for (const auto& step : steps) {
        // RunSeconds takes a span and the table holds absolute times, so just the difference from
        // the previous row is run.
        w.RunSeconds(step.time - at);
        at = step.time;
        SCOPED_TRACE(step.time);
        EXPECT_FLOAT_EQ(a, step.a);
        EXPECT_FLOAT_EQ(b, step.b);
        EXPECT_FLOAT_EQ(c, step.c);
        EXPECT_EQ(events, step.events);
    }
    // A sequence is killed on completion unless SetAutoKill(false) was called, and its handle then
    // tests false.
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, ABigStepBringsEachTweenToItsEndInTheOrderTheyEnd) {
    // Both drive a: the first ends at 1, the second (inserted inside it) at 0.75. Stepped
    // finely, a ends at the first's end value; one big step must agree.
    Sequence s = CreateSequence().Append(Of(a, 5.0f, 1.0f)).Insert(0.5f, Of(a, 10.0f, 0.25f));
    // The inserted tween ends at 0.75 and writes 10, then the first ends at 1.0 and writes 5.
    // Finishing them in the order they were added would leave 10.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 5.0f);
}

TEST_F(SequenceTest, PrependedPausesAndTweensMoveEverythingLater) {
    // Each coin joins at the time the one before was placed at (0), then the whole group
    // gets a pause in front: the coin added last leaves first.
    std::vector<float> coins(3, 0.0f);
    Sequence s = CreateSequence();
    for (auto& coin : coins) {
        s.Join(Of(coin, 1.0f, 0.5f));
        // Moves all coins added so far by 0.25. The first coin is moved three times and leaves at
        // 0.75, the second twice, the last once. The next Join still goes to 0, since an interval
        // is not a tween to join.
        s.PrependInterval(0.25f);
    }
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f + 0.5f);
    w.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(coins[2], 0.5f);  // left at 0.25
    EXPECT_FLOAT_EQ(coins[1], 0.0f);  // leaves at 0.5
    EXPECT_FLOAT_EQ(coins[0], 0.0f);  // leaves at 0.75
    w.RunSeconds(0.5);
    // One second in, the first coin is halfway through 0.75 to 1.25, and the second has just
    // finished its 0.5 to 1.0.
    EXPECT_FLOAT_EQ(coins[0], 0.5f);
    EXPECT_FLOAT_EQ(coins[1], 1.0f);

    // Prepend pushes b back by the length of c, so c runs over 0 to 0.25 and b over 0.25 to 0.75.
    Sequence p = CreateSequence().Append(Of(b, 1.0f, 0.5f)).Prepend(Of(c, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(p.Duration(), 0.75f);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, LoopsReplayTheStepsWithTheirCallbacksOnEveryPass) {
    struct Case {
        LoopType type;
        std::vector<std::pair<double, float>> timesAndA;
        float endA;
    };
    // At 1.25 the second pass is 0.25 in. Restart plays that as time 0.25, where a is 0.5. Yoyo
    // plays it as 1 - 0.25 = 0.75, where a has long reached 1. At 1.75 the yoyo is back at time
    // 0.25 and a is 0.5 again.
    const std::vector<Case> cases = {
        // a: 0 -> 1 over [0, 0.5], then b: 0 -> 1 over [0.5, 1]; two loops.
        {LoopType::Restart, {{0.25, 0.5f}, {1.25, 0.5f}, {1.75, 1.0f}}, 1.0f},
        {LoopType::Yoyo, {{0.25, 0.5f}, {1.25, 1.0f}, {1.75, 0.5f}}, 0.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type == LoopType::Restart ? "restart" : "yoyo");
        // The cases share the fixture's floats, and a step takes its start from whatever the float
        // holds, so they are cleared first.
        a = b = 0.0f;
        events.clear();
        Sequence s = CreateSequence()
                         .Append(Of(a, 1.0f, 0.5f).OnComplete([this] { Log("a done"); }))
                         .Append(Of(b, 1.0f, 0.5f).OnStart([this] { Log("b start"); }))
                         .SetLoops(2, k.type)
                         .OnStepComplete([this] { Log("pass"); });
        // Loops count in the duration: two passes of one second.
        EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
        double at = 0.0;
        for (const auto& [time, expected] : k.timesAndA) {
            w.RunSeconds(time - at);
            at = time;
            EXPECT_FLOAT_EQ(a, expected) << "at " << time;
        }
        w.RunSeconds(2.0 - at);
        EXPECT_FLOAT_EQ(a, k.endA);
        EXPECT_FLOAT_EQ(b, k.type == LoopType::Restart ? 1.0f : 0.0f);
        if (k.type == LoopType::Restart) {
            EXPECT_EQ(events, (std::vector<std::string>{"a done", "b start", "pass", "a done",
                                                        "b start", "pass"}));
        } else {
            // The backward pass fires no step callbacks.
            EXPECT_EQ(events, (std::vector<std::string>{"a done", "b start", "pass", "pass"}));
        }
        EXPECT_FALSE(s);
    }
}

TEST_F(SequenceTest, AKeptSequenceRestartsFromItsStartValues) {
    Sequence s =
        CreateSequence().Append(Of(a, 1.0f, 0.25f)).Append(Of(a, 3.0f, 0.25f)).SetAutoKill(false);
    // Paused before a frame runs, so the second that follows must not even start the first step.
    s.Pause();
    w.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(a, 0.0f);  // built paused: nothing started
    EXPECT_FALSE(s.IsPlaying());
    s.Restart();
    w.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_TRUE(s.IsComplete());
    // An outside write between plays. Restart has to bring back the start value recorded on the
    // first play and not take 7 as a new one.
    a = 7.0f;
    s.Restart();
    EXPECT_FLOAT_EQ(a, 0.0f);  // back to the first step's start
    w.RunSeconds(0.375);
    // 0.375 is halfway through the second step, which runs from 1 to 3.
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(SequenceTest, CompletingAtOnceRunsTheStepCallbacksAndKillingRunsNone) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        events.clear();
        a = b = 0.0f;
        Sequence s = CreateSequence()
                         .Append(Of(a, 1.0f, 0.5f).OnComplete([this] { Log("step 1"); }))
                         .AppendCallback([this] { Log("callback"); })
                         .Append(Of(b, 1.0f, 0.5f).OnComplete([this] { Log("step 2"); }))
                         .OnComplete([this] { Log("complete"); })
                         .OnKill([this] { Log("kill"); });
        w.RunSeconds(0.25);
        // Kill(true) finishes the steps first, with their callbacks in time order, then the
        // sequence's OnComplete and at last OnKill. Kill(false) freezes the values where they are,
        // a at 0.25 / 0.5 = 0.5, and fires OnKill alone.
        s.Kill(complete);
        if (complete) {
            EXPECT_EQ(events, (std::vector<std::string>{"step 1", "callback", "step 2", "complete",
                                                        "kill"}));
            EXPECT_FLOAT_EQ(b, 1.0f);
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
            EXPECT_FLOAT_EQ(a, 0.5f);
            EXPECT_FLOAT_EQ(b, 0.0f);
        }
    }
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = CreateSequence().Append(Of(b, 1.0f, 0.25f)).Append(Of(c, 1.0f, 0.25f));
    Tween first = Of(a, 1.0f, 0.5f);
    // The inner sequence fills 0.5 to 1.0 of the outer one, so at 0.75 its first step is done and
    // its second about to begin.
    Sequence outer = CreateSequence().Append(first).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    w.RunSeconds(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // The nested ones follow their sequence; controls on them are refused.
    test::LogCapture log;
    // Both calls must leave the nested tweens as they were: c still reaches 1 below, and inner is
    // still active.
    first.Pause();
    inner.Kill();
    EXPECT_TRUE(log.Contains("is ignored on a tween nested in a sequence"));
    EXPECT_TRUE(inner.IsActive());
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);  // nested handles go null with their sequence
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithALog) {
    test::LogCapture log;
    Tween started = Of(a, 1.0f, 1.0f);
    // One frame is enough to start the tween, which bars it from being placed in a sequence.
    w.RunFrame();
    Sequence s = CreateSequence();
    s.Append(started);
    EXPECT_TRUE(log.Contains("the tween has already started"));

    Tween once = Of(b, 1.0f, 0.5f);
    s.Append(once);
    // The second sequence gets nothing, and the tween keeps its place in the first.
    CreateSequence().Append(once);
    EXPECT_TRUE(log.Contains("the tween is already in a sequence"));

    s.Append(Tween{});
    EXPECT_TRUE(log.Contains("of a tween that is gone is ignored"));
    s.Append(s);
    EXPECT_TRUE(log.Contains("of the sequence into itself is refused"));

    s.Append(Of(c, 1.0f, 0.25f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("of an endless tween; it plays once instead"));
    s.Insert(-1.0f, Of(c, 1.0f, 0.25f));
    EXPECT_TRUE(log.Contains("Insert needs a time of 0 or more seconds"));
    // Counts what got through: 0.5 for the tween of b and 0.25 for the endless one cut to a single
    // play. The refused steps add no time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);

    // This frame starts the sequence, which closes it to new steps; the duration below stays as it
    // was.
    w.RunFrame();
    s.AppendInterval(1.0f);
    EXPECT_TRUE(
        log.Contains("AppendInterval is refused; a sequence can't change once it has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
}

TEST_F(SequenceTest, AnEmptySequenceEndsAtOnceWithItsCallbacks) {
    Sequence s =
        CreateSequence().InsertCallback(0.0f, [this] { Log("callback"); }).OnComplete([this] {
            Log("complete");
        });
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    // Zero length still takes one frame: the callbacks fire when the world is stepped, not while
    // the sequence is being built, and the step callback comes before OnComplete.
    w.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
}

}  // namespace
}  // namespace pev::tween
