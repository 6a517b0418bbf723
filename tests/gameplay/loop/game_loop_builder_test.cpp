/*
 * Checks how a loop template made of child steps becomes lists of ticks, and how the looper runs
 * them. The fixture's Use call sets up a looper with a template, whose builder fills one internal
 * list per chain from the children. The looper then copies those lists into its own and runs them
 * in order. Scripted ticks leave a trace, with a line such as A> when a step begins and A< when it
 * ends, which the tests compare.
 */
#include "gameplay/loop/game_loop_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/loop/loop_fixture.h"
#include "gameplay/loop/tick_delay.h"
#include "gameplay/loop/tick_log.h"
#include "platform/base/composite_format.h"

namespace pev::looptest {
namespace {

using Lines = std::vector<std::string>;

class GameLoopBuilderTest : public ::testing::Test, public LoopFixture {
  protected:
    GameLoopBuilder* Builder() { return looper->currentGameLoopBuilder.Get(); }
};

TEST_F(GameLoopBuilderTest, ChildrenBecomeEntriesInOrderEachItsOwnComponent) {
    Use({{"loop", {Tick("A1", {{"frames", 1}}), Tick("B"), Tick("A2", {{"frames", 2}})}}});
    const TickList& list = Builder()->InternalLoopList;
    ASSERT_EQ(list.size(), 3u);
    auto* a1 = dynamic_cast<ScriptTick*>(list[0].Get());
    auto* a2 = dynamic_cast<ScriptTick*>(list[2].Get());
    ASSERT_TRUE(a1 && a2);
    // Two children of the same type must keep their own components. If the lookup returned the
    // first match twice, both entries would share one frames value.
    EXPECT_NE(a1, a2);
    EXPECT_EQ(a1->frames, 1);
    EXPECT_EQ(a2->frames, 2);
    EXPECT_EQ(a1->name(), "A1");
    EXPECT_TRUE(Builder()->InternalWinActionsList.empty());
}

TEST_F(GameLoopBuilderTest, ValidatingAgainRefillsWhileBuildingAgainAppends) {
    Use({{"loop", {Tick("A"), Tick("B")}}, {"lose", {Tick("X")}}});
    // Use has already validated once. The lists are cleared and filled again, so the sizes stay 2
    // and 1 rather than doubling.
    Builder()->CheckValidateAndInitializeBuilder();
    EXPECT_EQ(Builder()->InternalLoopList.size(), 2u);
    EXPECT_EQ(Builder()->InternalLoseActionsList.size(), 1u);
    TickList target;
    Builder()->BuildLooper(target);
    Builder()->BuildLooper(target);
    // BuildLooper adds to whatever the target holds: two loop entries, copied twice, make four.
    EXPECT_EQ(target.size(), 4u);
    // The looper empties its lists before it builds.
    looper->BuildGameLoop();
    // Built twice on purpose. If the lists were not emptied, the trace would run A and B a second
    // time.
    looper->BuildGameLoop();
    looper->StartMainGameLoop();
    EXPECT_EQ(Trace(), (Lines{"A>", "A<", "B>", "B<"}));
}

TEST_F(GameLoopBuilderTest, AChildWithoutATickIsSkippedWithAnErrorNamingIt) {
    Use({{"loop", {Tick("A"), Step{"Empty", nullptr}, Tick("B")}}});
    // The list closes up over the skipped child, leaving no null entry for the loop to trip on.
    EXPECT_EQ(Builder()->InternalLoopList.size(), 2u);
    EXPECT_TRUE(log.ContainsExact(
        Format(GameLoopBuilder::kChildWithoutTick, "TestLoop(Clone)", "Empty", "loop")));
    looper->StartMainGameLoop();
    EXPECT_EQ(Trace(), (Lines{"A>", "A<", "B>", "B<"}));
}

TEST_F(GameLoopBuilderTest, AMissingParentNamesTheTemplateAndFillsNothing) {
    // The second argument names the parent to leave out of the template.
    Use({{"loop", {Tick("A")}}}, "internalWinActionsParent");
    EXPECT_FALSE(Builder()->ValidateInternalParents());
    EXPECT_TRUE(log.ContainsExact(Format(GameLoopBuilder::kParentsNotSet, "TestLoop(Clone)")));
    // The loop parent is present and has a child, yet one missing parent is enough to keep every
    // list checked here empty.
    EXPECT_TRUE(Builder()->InternalLoopList.empty());
    looper->InitAllTicks();
    looper->StartFirstTimeActions();  // empty chains end at once
    world.RunFrames(2);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(GameLoopBuilderTest, TickDelayOfZeroResumesTheNextFrameAndTickLogDoesNotDelay) {
    Use({{"loop",
          {{"Log", {{"type", "TickLog"}, {"fields", {{"log", "loop pass started"}}}}},
           Tick("A"),
           {"Zero", {{"type", "TickDelay"}, {"fields", {{"delayInSeconds", 0}}}}},
           Tick("B"),
           {"Half", {{"type", "TickDelay"}, {"fields", {{"delayInSeconds", 0.5}}}}},
           Tick("C")}}});
    looper->StartMainGameLoop();
    EXPECT_TRUE(log.ContainsExact("loop pass started"));
    // Everything up to the zero delay ran inside the start call. The log step took no frame, while
    // even a delay of 0 stops the chain before B.
    EXPECT_EQ(Trace(), (Lines{"A>", "A<"}));
    // The delay ends in the next frame; its chain hears of it in the frame's routine pass
    // after that (a handle wait resolves in a later pass than the routine it waits for).
    world.RunFrames(2);
    EXPECT_EQ(Trace(), (Lines{"A>", "A<", "B>", "B<"}));
    // B has finished, so the half-second delay is running. After 0.4 s it still holds C back, and
    // the further 0.2 s brings the total to 0.6 s, past the limit.
    world.RunSeconds(0.4);
    EXPECT_EQ(TraceCount("C>"), 0);
    world.RunSeconds(0.2);
    EXPECT_EQ(TraceCount("C>"), 1);
}

}  // namespace
}  // namespace pev::looptest
