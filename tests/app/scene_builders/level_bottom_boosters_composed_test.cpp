// The bottom boosters on the items the level start spawned, in the composed level scene with
// the shipped first level: undo sends a tapped item back to the board and its goal back up,
// and the magnet pulls the three goal items and so wins the level.
#include <gtest/gtest.h>

#include "app/scene_builders/level_scene_fixture.h"
#include "boosters/magnet_controller.h"
#include "boosters/undo_controller.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/goals/goal_ui.h"

namespace pev {
namespace {

class LevelBottomBoostersComposedTest : public test::LevelSceneFixture {
  protected:
    // Errors of this level, not the late network answer of an earlier test in the program.
    int Errors() const {
        return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception) -
               Logged("Network result dropped: there is no main-thread context.");
    }
};

TEST_F(LevelBottomBoostersComposedTest, UndoSendsASpawnedItemBackToTheBoardAndItsGoalUp) {
    UseShippedLevel(1);
    LoadUntilPlay();
    OwnInBothCopies("GPBooster1", 1);
    auto holder = Scene().Resolve<ItemHolder>();
    auto* bar = Find<PlatformController>();
    auto goals = Scene().Resolve<GoalManager>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(goals, nullptr);
    const std::int32_t kind = holder->GoalItems().front().first;
    GoalUI* goal = goals->GetGoal(kind);
    ASSERT_NE(goal, nullptr);
    const auto onBoard = holder->AllItems().size();
    const auto missing = goal->MissionCount();

    TapOneGoalItem();
    ASSERT_EQ(holder->AllItems().size(), onBoard - 1);
    ASSERT_TRUE(world->RunUntil([&] { return bar->AnyPlatformPieceHasItem(); }, 300));
    world->RunSeconds(1.0);  // the flight lands
    EXPECT_EQ(goal->MissionCount(), missing - 1);

    Scene().Resolve<UndoController>()->Select();
    EXPECT_TRUE(world->RunUntil(
        [&] { return !bar->AnyPlatformPieceHasItem() && holder->AllItems().size() == onBoard; },
        600));
    world->RunSeconds(1.0);
    EXPECT_EQ(goal->MissionCount(), missing);
    EXPECT_EQ(Owned("GPBooster1"), 0);
    EXPECT_EQ(State(), GameState::Play);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelBottomBoostersComposedTest, AMagnetThatTakesTheLastGoalItemsWinsTheLevel) {
    UseShippedLevel(1);  // its one goal: three items of one kind
    LoadUntilPlay();
    OwnInBothCopies("GPBooster2", 1);
    world->RunSeconds(2.0);  // the pile comes to rest
    auto goals = Scene().Resolve<GoalManager>();
    GoalUI* goal = goals->GetGoal(Scene().Resolve<ItemHolder>()->GoalItems().front().first);
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->MissionCount(), 3);

    Scene().Resolve<MagnetController>()->Select();
    EXPECT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 1200))
        << "state " << static_cast<int>(State());
    EXPECT_EQ(goal->MissionCount(), 0);
    EXPECT_EQ(Owned("GPBooster2"), 0);
    EXPECT_EQ(Logged("Starting Win Actions..."), 1);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
