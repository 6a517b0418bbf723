/*
 * Drives tween managers by explicit Update calls and through an app's frame loop, and checks what
 * they do to plain floats captured by reference. The first test counts heap allocations around
 * steady updates, so whatever is expected to allocate is built and started outside the counted
 * lambdas. The others pin down when a tween created in a callback first moves, which manager a new
 * tween joins, and how the two arguments of Update reach scaled and unscaled tweens.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "support/allocation_counter.h"
#include "support/test_app.h"
#include "tween_world.h"

PEV_COUNT_HEAP_ALLOCATIONS()

namespace pev::tween {
namespace {

using test::AllocationsDuring;

TEST(TweenManagerTest, IdleAndSteadyFramesAllocateNothing) {
    test::TweenWorld w;
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) w.tweens.Update(1.0 / 60.0, 1.0 / 60.0);
              }),
              0);

    // A running sequence of moves and a kept tween allocate only while they start.
    engine::Transform* t = engine::GameObject::Create("item")->transform();
    float v = 0.0f;
    CreateSequence()
        .Append(Move(t, {1, 0, 0}, 1.0f))
        .Join(Scale(t, 2.0f, 1.0f))
        .Append(To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f))
        .SetLoops(-1, LoopType::Yoyo);
    // This first step stays outside the counted lambda, so what the sequence allocates as it
    // starts is not held against the steady frames.
    w.tweens.Update(0.01, 0.01);
    float highest = 0.0f;
    // One pass lasts 2 s, the joined Move and Scale sharing the first second, so 500 frames of
    // 1/60 s cover a little over four passes.
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 500; ++i) {
                      w.tweens.Update(1.0 / 60.0, 1.0 / 60.0);
                      highest = std::max(highest, v);
                  }
              }),
              0);
    EXPECT_GT(highest, 0.99f);  // it went through whole passes meanwhile
    // The sequence counts as one; the three tweens nested in it are not counted on their own.
    EXPECT_EQ(w.tweens.ActiveCount(), 1u);

    // A kept sequence is replayed by restarting it, without building anything new.
    Sequence kept = CreateSequence()
                        .Append(Move(t, {0, 1, 0}, 0.25f))
                        .AppendCallback([] {})
                        .Append(Scale(t, 1.0f, 0.25f))
                        .SetAutoKill(false);
    w.tweens.Update(1.0, 1.0);
    ASSERT_TRUE(kept.IsComplete());
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 20; ++i) {
                      kept.Restart();
                      // 40 frames are about 0.67 s, longer than the 0.5 s sequence, so each replay
                      // has finished before the next Restart.
                      for (int f = 0; f < 40; ++f) w.tweens.Update(1.0 / 60.0, 1.0 / 60.0);
                  }
              }),
              0);
    EXPECT_TRUE(kept.IsComplete());
}

TEST(TweenManagerTest, TweensMadeInACallbackMoveFromTheNextFrame) {
    test::TweenWorld w;
    float a = 0.0f;
    float b = 0.0f;
    To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.0f).OnComplete([&] {
        To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    // The zero-length tween ends in this frame and its callback creates the second one, which is
    // already counted but has not moved. The next frame of 1/16 s is a quarter of its 0.25 s.
    w.RunFrame();
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(w.tweens.ActiveCount(), 1u);
    w.RunFrame();
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST(TweenManagerTest, WithoutAManagerOneIsMadeForTheCurrentLoopAndDroppedWithIt) {
    float v = 0.0f;
    {
        test::TestApp app(0.25);
        To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        app.RunFrame();
        EXPECT_FLOAT_EQ(v, 0.25f);
        EXPECT_EQ(TweenManager::Current().ActiveCount(), 1u);
    }
    test::TestApp next(0.25);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);  // the old loop's tweens are gone
    next.RunFrame();
    EXPECT_FLOAT_EQ(v, 0.25f);

    // A manager made by the app takes over while it lives.
    TweenManager own(next.Loop());
    EXPECT_EQ(&TweenManager::Current(), &own);
    To([&] { return v; }, [&](float x) { v = x; }, 0.0f, 0.25f);
    // One 0.25 s frame covers the whole tween, so it ends on 0 and has already left the manager.
    next.RunFrame();
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(own.ActiveCount(), 0u);
}

TEST(TweenManagerTest, AManagerUpdatedByHandMovesOnlyWhenAsked) {
    TweenManager manual;
    float v = 0.0f;
    Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween u = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetUnscaled();
    u.Kill();
    // The first argument drives scaled tweens and the second unscaled ones: t gets half of its
    // second although the unscaled step is 0.
    manual.Update(0.5, 0.0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
}

}  // namespace
}  // namespace pev::tween
