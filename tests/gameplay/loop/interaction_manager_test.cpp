/*
 * Tests a registry of running interactions, stored by group name and then by id, each with an
 * object and a time limit. Adding and removing entries must keep a total count in step with the
 * groups, and refused calls are logged without changing anything. A watchdog that runs with the
 * component counts the limits down each frame, dropping bypassable entries when time is up and
 * reporting the others until they are removed. Expected log texts are built from the manager's own
 * format constants, so the comparisons are exact.
 */
#include "gameplay/loop/interaction_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/loop/object_text.h"
#include "platform/base/composite_format.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class InteractionManagerTest : public ::testing::Test {
  protected:
    test::EngineWorld world{0.5};  // two frames a second keep the time-outs short to run
    test::LogCapture log;
    // Created by a member initialiser, so the world must be declared above it and exist first.
    InteractionManager* manager =
        engine::GameObject::Create("Interactions")->AddComponent<InteractionManager>();
    engine::GameObject* item = engine::GameObject::Create("Item");
    engine::GameObject* other = engine::GameObject::Create("Other");

    // Counts whole messages that match, which the tests need to tell one report from one in every
    // frame.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& m : log.Messages()) n += m == text;
        return n;
    }
    // Builds the time-out text from the same parts the manager uses: group, id and object
    // description.
    std::string TimedOut(const std::string& group, int id, engine::Object* object) const {
        return Format(InteractionManager::kTimedOut, group, id, ObjectText(object));
    }
};

TEST_F(InteractionManagerTest, RegisteringTheSameObjectTwiceIsRefused) {
    // This overload takes no id and registers the object under its instance id, as the error text
    // below confirms.
    EXPECT_TRUE(manager->IncreaseInteractionCheck("Move", item, true, 2.0f));
    EXPECT_FALSE(manager->IncreaseInteractionCheck("Move", item, true, 2.0f));
    // The refused second call must not raise the count, or one removal would leave the total at 1
    // with nothing running.
    EXPECT_EQ(manager->TotalInteractionCount, 1);
    EXPECT_TRUE(
        log.ContainsExact(Format(InteractionManager::kAlreadyContains, "InteractionsByObjects",
                                 item->GetInstanceID(), "Move", "Item (engine::GameObject)")));
    EXPECT_TRUE(manager->IsAnyInteractionRunning());
    EXPECT_TRUE(manager->IsAnyInteractionRunning("Move"));
    EXPECT_TRUE(manager->IsAnyInteractionRunning("Move", item));
    EXPECT_FALSE(manager->IsAnyInteractionRunning("Move", other));
    // A list of groups counts as running when at least one of them is, so the absent Merge does no
    // harm.
    EXPECT_TRUE(manager->IsAnyInteractionRunning(std::vector<std::string>{"Merge", "Move"}));
    EXPECT_FALSE(manager->IsAnyInteractionRunning(std::vector<std::string>{"Merge"}));
}

TEST_F(InteractionManagerTest, EveryMisuseOfARemovalIsReportedAndChangesNothing) {
    ASSERT_TRUE(manager->IncreaseInteractionCheck("Move", 7, item, true, 2.0f));
    struct Case {
        std::string group;
        int id;
        engine::GameObject* object;
        std::string error;
    };
    // The cases fail one level deeper each time: an unknown group, a known group with an unknown
    // id, and a known id that belongs to a different object.
    const std::vector<Case> cases = {
        {"Merge", 7, item,
         Format(InteractionManager::kNoGroup, "InteractionManager", "Merge", ObjectText(item))},
        {"Move", 8, item,
         Format(InteractionManager::kNotContains, "InteractionsByObjects", 8, "Move",
                ObjectText(item))},
        {"Move", 7, other,
         Format(InteractionManager::kObjectMismatch, "Move", 7, ObjectText(item),
                ObjectText(other))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(manager->DecreaseInteractionCheck(c.group, c.id, c.object));
        EXPECT_TRUE(log.ContainsExact(c.error));
        // The single registration survives each refused removal.
        EXPECT_EQ(manager->TotalInteractionCount, 1);
    }
    // The correct triple still works after the three failures, which shows the entry itself was
    // left intact.
    EXPECT_TRUE(manager->DecreaseInteractionCheck("Move", 7, item));
    EXPECT_EQ(manager->TotalInteractionCount, 0);
    EXPECT_FALSE(manager->IsAnyInteractionRunning("Move"));
    EXPECT_TRUE(manager->InteractionsByObjects.ContainsKey("Move"));  // an emptied group stays
}

TEST_F(InteractionManagerTest, ABypassableInteractionIsDroppedAfterTheDefaultTenSeconds) {
    world.RunFrame();  // the watchdog starts with the component
    // A limit of 0 does not mean an immediate time-out; the default of ten seconds is used
    // instead.
    ASSERT_TRUE(manager->IncreaseInteractionCheck("Move", item, true, 0.0f));
    // At half a second a frame this is 19 frames, one short of the limit. The next frame completes
    // the ten seconds.
    world.RunSeconds(9.5);
    EXPECT_EQ(manager->TotalInteractionCount, 1);
    world.RunFrame();
    EXPECT_EQ(manager->TotalInteractionCount, 0);
    EXPECT_EQ(Lines(TimedOut("Move", item->GetInstanceID(), item)), 1);
    EXPECT_FALSE(manager->IsAnyInteractionRunning("Move", item));
    // The entry is gone after its time-out, so further frames must not report it again.
    world.RunFrames(3);
    EXPECT_EQ(Lines(TimedOut("Move", item->GetInstanceID(), item)), 1);
}

TEST_F(InteractionManagerTest, ANonBypassableInteractionIsReportedEveryFrameUntilRemoved) {
    world.RunFrame();
    ASSERT_TRUE(manager->IncreaseInteractionCheck("BombExplosionWait", 3, item, false, 1.0f));
    world.RunFrames(4);  // 1 s runs out in the second frame: reported in the last three
    EXPECT_EQ(Lines(TimedOut("BombExplosionWait", 3, item)), 3);
    // This group gets a second, fixed message beside the general one, each time the time-out is
    // reported.
    EXPECT_EQ(Lines(InteractionManager::kBombExplosionTimedOut), 3);
    // Still counted after three reports: the watchdog never removes an entry that may not be
    // bypassed.
    EXPECT_EQ(manager->TotalInteractionCount, 1);
    EXPECT_TRUE(manager->DecreaseInteractionCheck("BombExplosionWait", 3, item));
    world.RunFrames(2);
    // No new report after the removal, so the number stays at 3.
    EXPECT_EQ(Lines(TimedOut("BombExplosionWait", 3, item)), 3);
}

TEST_F(InteractionManagerTest, LookupsByGroupAndId) {
    // Starts at a value other than -1, so the check below proves that a failed lookup writes to
    // it.
    int id = 5;
    EXPECT_FALSE(manager->GetLongestWaitedInteraction("Move", id));
    EXPECT_EQ(id, -1);
    manager->IncreaseInteractionCheck("Move", 1, item, true, 4.0f);
    manager->IncreaseInteractionCheck("Move", 2, other, true, 2.0f);
    manager->IncreaseInteractionCheck("Move", 3, item, true, 2.0f);
    manager->IncreaseInteractionCheck("Merge", 2, item, true, 1.0f);
    EXPECT_TRUE(manager->GetLongestWaitedInteraction("Move", id));
    // Limits in Move are 4, 2 and 2 seconds. The entry in Merge has just 1 second but belongs to
    // another group and is not considered.
    EXPECT_EQ(id, 2);  // the first of the equal smallest
    // Id 2 exists in both groups, and the answer is Move, which was registered first.
    EXPECT_EQ(manager->CheckInteractionByID(2), (std::pair<bool, std::string>{true, "Move"}));
    EXPECT_EQ(manager->CheckInteractionByID(9), (std::pair<bool, std::string>{false, ""}));

    manager->ClearInteractionChecks("Move");
    // Three of the four entries belonged to Move, so clearing it takes the total from 4 to 1.
    EXPECT_EQ(manager->TotalInteractionCount, 1);
    EXPECT_FALSE(manager->GetLongestWaitedInteraction("Move", id));
    // An unknown group is logged and otherwise ignored.
    manager->ClearInteractionChecks("Absent");
    EXPECT_TRUE(log.ContainsExact(Format(InteractionManager::kNoGroupToClear, "Absent")));
}

}  // namespace
}  // namespace pev
