// The bottom boosters on the items the level start spawned, in the composed level scene with
// the shipped first level: undo sends a tapped item back to the board and its goal back up.
#include <gtest/gtest.h>

#include "app/scene_builders/level_scene_fixture.h"
#include "boosters/undo_controller.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/goals/goal_ui.h"

namespace pev {
namespace {

class LevelBottomBoostersComposedTest : public test::LevelSceneFixture {};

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
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
