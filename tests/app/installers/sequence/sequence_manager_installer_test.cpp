/*
 * Boots the game to the map and checks that the map scene's container serves the project's own
 * sequence manager. It then starts a run with one element that would wait forever and fires the
 * kill signal on the project's bus, which must end the run.
 */
#include "app/installers/sequence/sequence_manager_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/engine/sequence_manager.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/sequence_signals.h"

namespace pev {
namespace {

using test::BootRoadTest;

// An element that waits until killed.
class KillableElement : public NewSequenceElement {
  public:
    std::string Name() const override { return "Killable"; }
    bool HasAction() override { return true; }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken) override {
        // A new source for each start, so an element that was killed once can wait again.
        CompletionSource = tasks::FrameTaskCompletionSource<>();
        return CompletionSource.Task();
    }
    // Ends the wait with a result and not a cancellation, so the run can finish as Succeeded.
    void KillElement() override { CompletionSource.TrySetResult(); }
};

TEST_F(BootRoadTest, EveryMapSceneReachesTheOneProjectWideSequenceManager) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    auto manager = Project().Resolve<SequenceManager>();
    ASSERT_NE(manager, nullptr);
    auto* scene = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetContainer()->Resolve<SequenceManager>(), manager);

    // It hears the kill signal of the project's bus while a run plays.
    auto element = std::make_shared<KillableElement>();
    auto run = manager->StartSequence("Map", SequenceElementList{element}, {}, 0);
    EXPECT_TRUE(manager->IsSequencePlaying());
    Project().Resolve<di::SignalBus>()->Fire<ISequenceElementKillTrigger::SequenceElementKill>();
    // No frame is run between the signal and this check: the kill must complete the element and
    // the run within the Fire call.
    EXPECT_EQ(run.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_FALSE(manager->IsSequencePlaying());
    EXPECT_TRUE(log.ContainsExact("Sequence: Sequence completed!"));
}

}  // namespace
}  // namespace pev
