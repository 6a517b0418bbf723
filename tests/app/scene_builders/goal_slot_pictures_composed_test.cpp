// The goal slots of a shipped level with several goal kinds, in the composed level scene:
// each shows the picture of its own kind, and no two look alike.
#include <gtest/gtest.h>

#include <set>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/goals/goal_ui.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"

namespace pev {
namespace {

class GoalSlotPicturesComposedTest : public test::LevelSceneFixture {};

TEST_F(GoalSlotPicturesComposedTest, EveryGoalSlotShowsTheDrawnPictureOfItsOwnKind) {
    UseShippedLevel(50);
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(50);
    LoadUntilPlay();
    auto goals = Scene().Resolve<GoalManager>();
    ASSERT_NE(goals, nullptr);
    const auto slots = goals->GetActiveGoals();
    ASSERT_GE(goals->LevelGoals().size(), 3u);
    ASSERT_EQ(slots.size(), goals->LevelGoals().size());
    std::set<const engine::Sprite*> shown;
    std::set<std::int32_t> kinds;
    for (const GoalUI* slot : slots) {
        ASSERT_TRUE(slot->missionImage);
        const engine::Sprite* sprite = slot->missionImage->sprite();
        ASSERT_NE(sprite, nullptr) << "goal kind " << slot->ItemId();
        EXPECT_TRUE(sprite->hasImage()) << sprite->name();
        EXPECT_EQ(sprite->name(), slot->MissionIcon()->name());
        EXPECT_TRUE(shown.insert(sprite).second) << sprite->name() << " shown twice";
        kinds.insert(slot->ItemId());
    }
    EXPECT_EQ(kinds.size(), slots.size());
}

}  // namespace
}  // namespace pev
