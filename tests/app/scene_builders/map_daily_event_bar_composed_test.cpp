/*
 * Boots the game to the map and checks that the daily event's bar is there, wired up and hidden.
 * The objects are found through the runtime, and the links between the bar, its in-out controller
 * and its progress controller are then followed, with null checks before they are used.
 */
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/map_daily_event_bar_builder.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The daily event's bar in the composed map: a new player is below the event's opening
// level, so the bar's controller keeps it hidden.
class MapDailyEventBarComposedTest : public test::BootRoadTest {};

TEST_F(MapDailyEventBarComposedTest, TheMapHoldsTheBarHiddenWhileTheEventIsClosed) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);
    // The argument includes inactive objects. The bar is expected to be hidden, so a plain search
    // would not find it.
    auto* bar = world->Runtime().FindFirstObjectOfType<DailyEventProgressBarUI>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject()->name(), MapDailyEventBarBuilder::kBarName);
    // This reads the bar's own flag, so an inactive parent alone would not satisfy it.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    ASSERT_NE(bar->dailyEventMapInOutController.Get(), nullptr);
    EXPECT_NE(bar->dailyEventMapInOutController->dailyEventInOutParameters.Get(), nullptr);
    auto* controller =
        world->Runtime().FindFirstObjectOfType<DailyEventProgressBarController>(true);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->dailyEventBar.Get(), bar->gameObject());
    EXPECT_FALSE(controller->gameObject()->activeSelf()) << "hidden by its own check";

    // The old chain's element is the map's too, one per scene.
    auto* element = world->Runtime().FindFirstObjectOfType<DailyEventSequenceController>(true);
    ASSERT_NE(element, nullptr);
    auto* scene = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
    ASSERT_NE(scene, nullptr);
    // Compares addresses: the container must hand out the very element that stands in the scene,
    // not a second one.
    EXPECT_EQ(scene->GetContainer()->Resolve<DailyEventSequenceController>().get(), element);
}

}  // namespace
}  // namespace pev
