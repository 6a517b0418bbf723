/*
 * Follows a standard item through its life on a simulated board: selection, flight to a slot of
 * the holder bar, re-aiming, merging, undo, finger feedback and removal by a hit. Each test drives
 * the item through HolderBarFixture, which advances the time and records goal counts, sounds,
 * finished moves and the bar's content as a string. In that string a small letter stands for an
 * item still on its way and a capital for one that has landed.
 */
#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "gameplay/board/holder_bar_fixture.h"

namespace pev::boardtest {
namespace {

// The highest point above the straight line from start to end over a flight, sampled per
// frame.
float FlightArc(HolderBarFixture& f, StandardItem* item, engine::Vector3 from, engine::Vector3 to) {
    float arc = 0.0f;
    // The limit of 40 frames ends the loop even if the item does not land.
    for (int i = 0; i < 40 && item->IsFlying(); ++i) {
        f.loop.world.RunFrame();
        const engine::Vector3 p = item->GetPosition();
        // The progress along x gives the matching point on the straight line. With equal x values
        // the divisor becomes 1, which avoids a division by zero.
        const float t =
            std::clamp((p.x - from.x) / (to.x - from.x == 0 ? 1 : to.x - from.x), 0.0f, 1.0f);
        // For a line from height 1 to 3, an item at height 2.5 half way along is 0.5 above it. As
        // arc starts at 0, a path below the line gives 0.
        arc = std::max(arc, p.y - (from.y + (to.y - from.y) * t));
    }
    return arc;
}

class StandardItemTest : public ::testing::Test {
  protected:
    HolderBarFixture f;
};

TEST_F(StandardItemTest, GoalCountDropsBeforeTheRuleCheckItStarts) {
    // The listener writes to the same trace as the rule check, so the first entry shows which came
    // first.
    auto sub = f.bus->Subscribe<IGoalEvents::OnItemCollected>(
        [] { looptest::Trace().push_back("collected"); });
    looptest::Trace().clear();
    f.Tap('A');
    f.loop.world.RunFrame();
    ASSERT_FALSE(looptest::Trace().empty());
    EXPECT_EQ(looptest::Trace().front(), "collected");
    EXPECT_EQ(looptest::TraceCount("pass>"), 1);
    EXPECT_EQ(f.collected, std::vector<int>{0});
}

TEST_F(StandardItemTest, FlightTakesTheItemOffTheBoard) {
    StandardItem* item = f.Item('A');
    ASSERT_EQ(f.holder->AllItems().size(), 1u);
    item->OnSelect();
    // No frame has run yet: the item leaves the registry and physics in the selection itself, not
    // on landing.
    EXPECT_TRUE(f.holder->AllItems().empty());
    EXPECT_FALSE(item->Collider->enabled());
    EXPECT_TRUE(item->Rigidbody->isKinematic());
    EXPECT_EQ(f.Sounds("ItemMoveSound"), 1);
    f.Run(0.6);
    EXPECT_EQ(f.moveDone, 1);
    EXPECT_EQ(item->transform()->localScale(), item->platformScale);
}

TEST_F(StandardItemTest, AThrowingGoalListenerDoesNotStrandTheItem) {
    // The exception must neither reach the test nor cut the selection short. The item still takes
    // its slot, stays kinematic and finishes its move once.
    auto sub = f.bus->Subscribe<IGoalEvents::OnItemCollected>(
        [](const IGoalEvents::OnItemCollected&) { throw std::runtime_error("listener broke"); });
    StandardItem* item = f.Tap('A');
    f.Run(0.6);
    EXPECT_EQ(f.Bar(), "A------");
    EXPECT_TRUE(item->Rigidbody->isKinematic());
    EXPECT_EQ(f.moveDone, 1);
}

// Re-aimed by a make-room at the given share of its flight.
struct ReAimCase {
    const char* name;
    // A share of kFlight, not seconds: 0.7 re-aims after 70 percent of the flight, 0.2 after 20
    // percent.
    double flownBeforeReAim;
    bool straight;
};

class ReAimTest : public ::testing::TestWithParam<ReAimCase> {};

TEST_P(ReAimTest, ArcsOnlyWhenReAimedEarly) {
    HolderBarFixture f;
    f.Tap('A');
    f.Run(0.6);
    StandardItem* b = f.Tap('B');
    f.Run(GetParam().flownBeforeReAim * kFlight);
    // The first A sits in slot 0 and B flies to slot 1. The second A belongs beside the first, so
    // B is sent on to slot 2, the anchor its path is measured against.
    f.Tap('A');  // B makes room
    const float arc = FlightArc(f, b, b->GetPosition(), f.Anchor(2));
    if (GetParam().straight) {
        EXPECT_GT(b->Percentage(), 0.5f);
        EXPECT_LT(arc, 0.05f);
    } else {
        // The flight has been played out by now and the value still is at most a half, so it tells
        // the share flown before the re-aim, not the progress of the new flight.
        EXPECT_LE(b->Percentage(), 0.5f);
        EXPECT_GT(arc, 0.5f);
    }
    f.Run(0.2);
    EXPECT_EQ(f.Bar(), "AAB----");

    // After an undo and a new selection the item keeps what it learnt.
    f.bus->Fire<IPevSignalBottomBoosterEvents::UndoUse>();
    f.Run(1.1);
    // Stops the test here if the undo has not yet brought the item back, since selecting it then
    // would prove nothing about its path.
    ASSERT_TRUE(b->IsClickable());
    b->OnSelect();
    const float later = FlightArc(f, b, b->GetPosition(), f.Anchor(2));
    if (GetParam().straight) {
        EXPECT_LT(later, 0.05f);
    } else {
        EXPECT_GT(later, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, ReAimTest,
                         ::testing::Values(ReAimCase{"Late", 0.7, true},
                                           ReAimCase{"Early", 0.2, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StandardItemTest, MergeOfAFlyingItemLandsItFirst) {
    StandardItem* item = f.Item('A');
    int landed = 0;
    engine::Transform* anchor = f.bar.pieces[3]->GetTransform();
    item->Move(anchor, [&] { ++landed; });
    f.Run(0.2);
    ASSERT_TRUE(item->IsFlying());
    item->SetMergePositionState(MergePositionState::Right);
    item->Merge(anchor, nullptr, false);
    // No frame has run since Merge, so Merge itself has put the item on the anchor and called the
    // callback. Both counts are 1, so the landing is not reported again.
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(f.moveDone, 1);
    EXPECT_LT((item->GetPosition() - anchor->position()).magnitude(), 0.01f);
    f.Run(0.6);
    // The merged item's object is switched off and not destroyed, which is why the pointer can
    // still be used.
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(MergeEffectProbe::Spawned(), 0);
    EXPECT_EQ(f.Sounds("ItemMerge"), 1);
}

TEST_F(StandardItemTest, UndoneItemIsSelectableOnceLanded) {
    StandardItem* item = f.Tap('A');
    f.Run(0.6);
    f.bus->Fire<IPevSignalBottomBoosterEvents::UndoUse>();
    EXPECT_EQ(f.uncollected, std::vector<int>{0});
    // Half a second after the undo the item is still on its way back, so it has no collider and is
    // not registered. Both return together by 1.1 s.
    f.Run(0.5);
    EXPECT_FALSE(item->Collider->enabled());
    EXPECT_TRUE(f.holder->AllItems().empty());
    f.Run(0.6);
    EXPECT_TRUE(item->Collider->enabled());
    EXPECT_FALSE(item->Rigidbody->isKinematic());
    ASSERT_EQ(f.holder->AllItems().size(), 1u);
    EXPECT_EQ(item->transform()->localScale(), item->StartScale());
    item->OnSelect();
    // The small letter shows the item on its way to the slot again, so the undo left it fully
    // selectable.
    EXPECT_EQ(f.Bar(), "a------");
}

TEST_F(StandardItemTest, FingerHighlightsKicksAndScales) {
    StandardItem* item = f.Item('A');
    auto* outline = item->gameObject()->AddComponent<engine::Outline>();
    // The outline is assigned before the finger enters, because the highlight is read from this
    // very component.
    item->Outline = engine::Ref<engine::Outline>(outline);
    item->OnFingerEnter();
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(f.Sounds("ObjectClick"), 1);
    f.Run(0.2);
    EXPECT_NEAR(item->transform()->localScale().x, 1.15f, 1e-3f);
    item->OnFingerOut();
    EXPECT_FALSE(outline->enabled());
    f.Run(0.2);
    EXPECT_NEAR(item->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(StandardItemTest, PreparedItemLeavesTheRegistryAndIsNotClickable) {
    // With false as the last argument the item is registered as an extra, as the next check shows.
    StandardItem* item = f.Item('A', {0, 1, 0}, false);
    ASSERT_EQ(f.holder->ExtraItems().size(), 1u);
    item->PrepareToHit();
    EXPECT_FALSE(item->IsClickable());
    // The item leaves the registry at the preparation, before the hit, so nothing else can pick it
    // in between.
    EXPECT_TRUE(f.holder->AllItems().empty());
    item->Hit();
    f.Run(1.1);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    // Removal by a hit is not a collection, so no goal count is reported.
    EXPECT_TRUE(f.collected.empty());
}

}  // namespace
}  // namespace pev::boardtest
