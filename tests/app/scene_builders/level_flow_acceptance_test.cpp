// A shipped level played in the composed level scene under each of its two names, with the
// shipped default loop template: it starts, tapping its goal items wins, running out of time
// starts the lose chain.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"

namespace pev {
namespace {

class LevelFlowAcceptanceTest : public test::LevelSceneFixture,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    LevelFlowAcceptanceTest() { UseShippedLevel(1); }
    void StartLevel() { LoadUntilPlay(GetParam()); }
};

TEST_P(LevelFlowAcceptanceTest, AShippedLevelStartsIntoPlay) {
    StartLevel();
    auto* record = Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->level, 1);
    EXPECT_EQ(record->revisionNumber, level->VersionNumber());
    EXPECT_EQ(record->MaxLevelTime, static_cast<float>(level->LevelEndTime()));
    EXPECT_EQ(record->GameState, GameState::Play);
    int items = 0;
    for (const auto& entry : level->LevelItems()) items += entry.itemCount;
    EXPECT_EQ(Scene().Resolve<ItemHolder>()->AllItems().size(), static_cast<size_t>(items));
    EXPECT_EQ(Scene().Resolve<GoalManager>()->GetActiveGoals().size(), 1u);
    ASSERT_NE(Find<GameTopBarUI>(), nullptr);
    EXPECT_TRUE(Find<GameTopBarUI>()->IsCounting());
    const float before = Find<GameTopBarUI>()->RemainingTime();
    world->RunSeconds(1.0);
    EXPECT_LT(Find<GameTopBarUI>()->RemainingTime(), before);
    EXPECT_FALSE(Scene().Resolve<GoalManager>()->CheckLevelGoalsFinished());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_P(LevelFlowAcceptanceTest, TappingEveryGoalItemWins) {
    StartLevel();
    PlayUntilWin();
    EXPECT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600))
        << "goals left " << Scene().Resolve<GoalManager>()->GetActiveGoals().size();
    EXPECT_FALSE(Record()->IsLevelTimeEnded);
    EXPECT_FALSE(Find<InputManager>()->IsInputEnabled()) << "the rule check locks the board";
}

TEST_P(LevelFlowAcceptanceTest, ATimeOutMarksTheRecordAndStartsTheLoseChain) {
    UseTemplate({});  // the shipped lists, with probes in the still empty win and lose lists
    StartLevel();
    EXPECT_EQ(Logged(kLoseProbe), 0);
    // Real frames: the game never lets one frame pass more than a third of a second.
    world->RunSeconds(level->LevelEndTime() + 1.0);
    EXPECT_TRUE(Record()->IsLevelTimeEnded);
    EXPECT_EQ(Logged(kLoseProbe), 1);
    EXPECT_EQ(Logged(kWinProbe), 0);
    EXPECT_FALSE(Find<InputManager>()->IsInputEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothSceneNames, LevelFlowAcceptanceTest,
                         ::testing::Values(SceneNames::Game, SceneNames::LevelCommon),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pev
