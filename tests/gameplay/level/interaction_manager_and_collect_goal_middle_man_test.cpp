/*
 * Runs interaction checks through the middle man and reads the result from a real
 * InteractionManager component, covering a matched raise and lower, a check that times out, and a
 * middle man holding an empty reference.
 */
#include "gameplay/level/interaction_manager_and_collect_goal_middle_man.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(InteractionManagerAndCollectGoalMiddleManTest, PassesABypassableCheckWithTheDefaultWait) {
    test::LogCapture log;
    test::EngineWorld world;
    auto* manager =
        engine::GameObject::Create("InteractionManager")->AddComponent<InteractionManager>();
    auto* goal = engine::GameObject::Create("Goal");
    InteractionManagerAndCollectGoalMiddleMan middleMan{engine::Ref<InteractionManager>(manager)};

    middleMan.IncreaseInteractionCheckMiddleMen("CollectGoal", goal);
    EXPECT_TRUE(manager->IsAnyInteractionRunning("CollectGoal"));
    // Uses the same key and object as the raise, so the one running check is ended.
    middleMan.DecreaseInteractionCheckMiddleMen("CollectGoal", goal);
    EXPECT_FALSE(manager->IsAnyInteractionRunning("CollectGoal"));

    // Bypassable with the default 10 s: a forgotten check is dropped after that.
    middleMan.IncreaseInteractionCheckMiddleMen("CollectGoal", goal);
    // Nine seconds is inside the default wait and eleven in total is past it, so the two readings
    // bracket the 10 s without depending on the exact frame.
    world.RunSeconds(9.0);
    EXPECT_TRUE(manager->IsAnyInteractionRunning("CollectGoal"));
    world.RunSeconds(2.0);
    EXPECT_FALSE(manager->IsAnyInteractionRunning("CollectGoal"));

    InteractionManagerAndCollectGoalMiddleMan noManager{engine::Ref<InteractionManager>()};
    noManager.IncreaseInteractionCheckMiddleMen("CollectGoal", goal);  // nothing to reach
    noManager.Dispose();
}

}  // namespace
}  // namespace pev
