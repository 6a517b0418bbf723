#include <gtest/gtest.h>

#include "gameplay/board/holder_bar_fixture.h"
#include "support/allocation_counter.h"

// The program's counting operators are defined in board_frame_allocation_test.cpp.

namespace pev::boardtest {
namespace {

// A steady level frame: six items rest in the bar with the last-slot warning blinking and a
// few items lie on the board; nothing flies, nothing spawns.
TEST(HolderBarSteadyFrame, AllocatesNothingOnTheHeap) {
    HolderBarFixture f;
    for (char kind : {'A', 'B', 'C', 'D', 'E', 'F'}) f.Tap(kind);
    for (int i = 0; i < 4; ++i) f.Item('G', {static_cast<float>(i) * 2.0f, 1.0f, 3.0f});
    f.Run(1.5);  // landed, dips over, warning looping
    ASSERT_EQ(f.Bar(), "ABCDEF-");
    ASSERT_TRUE(f.bar.pieces.back()->IsLastEmptyPlatformTweenPlaying());
    const long allocations = test::AllocationsDuring([&] { f.Run(2.0); });
    ASSERT_NE(allocations, -1);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace pev::boardtest
