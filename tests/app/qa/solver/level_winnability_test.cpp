// Every shipped level can be won: the solver plays it in the composed level scene with the
// shipped default loop template, through the scripted pointer only.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/engine/input.h"
#include "qa/solver/level_solver.h"

namespace pev {
namespace {

constexpr int kShippedLevels = 50;

class LevelWinnabilityTest : public test::LevelSceneFixture,
                             public ::testing::WithParamInterface<int> {};

TEST_P(LevelWinnabilityTest, TheSolverWinsBeforeTheTimeRunsOut) {
    // The level under test is the player's current one, or the level scene's loader would
    // replace it with the current level when the scene starts.
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(GetParam());
    UseShippedLevel(GetParam());
    LoadUntilPlay();
    ASSERT_EQ(Scene().Resolve<ILevelDataProviderVared3A>()->LevelNumber(), GetParam());
    auto* solver = MakeTick<LevelSolver>();  // any injected component will do
    auto* bar = Find<GameTopBarUI>();
    ASSERT_NE(bar, nullptr);
    // Frames of 1/60 s until the level ends either way.
    const int maxFrames = static_cast<int>((level->LevelEndTime() + 5) * 60);
    world->RunUntil([&] { return State() == GameState::Win || Record()->IsLevelTimeEnded; },
                    maxFrames);
    EXPECT_EQ(State(), GameState::Win)
        << "Level_" << GetParam() << ": " << bar->RemainingTime() << " s left, "
        << Scene().Resolve<GoalManager>()->GetActiveGoals().size() << " goals left after "
        << solver->Taps() << " taps, " << Scene().Resolve<ItemHolder>()->AllItems().size()
        << " items on the board, " << (solver->ChooseItem() ? "one" : "none") << " in reach"
        << (Record()->IsOutOfSpace ? ", the bar full" : "")
        << (Find<InputManager>()->IsInputEnabled() ? "" : ", input off")
        << (engine::Input::PointerScriptRunning() ? ", a tap running" : "") << ", state "
        << static_cast<int>(State()) << "\n"
        << solver->DescribeBoard();
}

// Playing on with the win held leaves the last goal item alone; let go, the solver wins.
class LevelSolverHoldWinTest : public test::LevelSceneFixture {
  public:
    int GoalItemsOnBoard() {
        int count = 0;
        for (const auto& [kind, items] : Scene().Resolve<ItemHolder>()->GoalItems())
            count += static_cast<int>(items.size());
        return count;
    }
};

TEST_F(LevelSolverHoldWinTest, AHeldWinLeavesTheLastGoalItemOnTheBoard) {
    constexpr int kLevel = 13;  // few goal items in a big pile
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(kLevel);
    UseShippedLevel(kLevel);
    LoadUntilPlay();
    auto* solver = MakeTick<LevelSolver>();
    solver->SetHoldWin(true);
    const int maxFrames = static_cast<int>((level->LevelEndTime() + 5) * 60);
    world->RunUntil(
        [&] {
            return State() == GameState::Win || Record()->IsLevelTimeEnded ||
                   GoalItemsOnBoard() <= 1;
        },
        maxFrames);
    ASSERT_EQ(GoalItemsOnBoard(), 1) << solver->DescribeBoard();
    // Held, it plays on around that item while anything else is in reach. The pile is
    // random: on some the goal kind is the last in reach, or that item lies on the last of
    // another kind, and nothing else is left to tap.
    const int taps = solver->Taps();
    world->RunFrames(30 * 60);
    EXPECT_NE(State(), GameState::Win);
    EXPECT_EQ(GoalItemsOnBoard(), 1) << "the solver played on around it";
    EXPECT_TRUE(solver->Taps() > taps || solver->ChooseItem() == nullptr)
        << solver->DescribeBoard();
    solver->SetHoldWin(false);
    world->RunUntil([&] { return State() == GameState::Win || Record()->IsLevelTimeEnded; },
                    maxFrames);
    EXPECT_EQ(State(), GameState::Win) << solver->DescribeBoard();
}

auto LevelName(const ::testing::TestParamInfo<int>& info) {
    return "Level_" + std::to_string(info.param);
}

// A sample across the difficulty range in the default run.
INSTANTIATE_TEST_SUITE_P(SampleLevels, LevelWinnabilityTest, ::testing::Values(1, 10, 25, 50),
                         LevelName);
// Every level, each its own CTest case under the label "levels" (ctest --preset levels),
// kept out of the default run for its length.
INSTANTIATE_TEST_SUITE_P(DISABLED_AllShippedLevels, LevelWinnabilityTest,
                         ::testing::Range(1, kShippedLevels + 1), LevelName);

}  // namespace
}  // namespace pev
