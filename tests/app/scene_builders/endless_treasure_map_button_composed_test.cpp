/*
 * Boots the game to the map and checks how the endless treasure's button is wired while it is
 * hidden. The button is found through its UI component, and the controller's reference is then
 * compared with that same object. Timer, layout backgrounds and listener are checked from there.
 * Boot and the wait for the map have to come first, because the lookups search the running scene.
 */
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/endless_treasure_map_button_builder.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/map/endless_treasure_map_button.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The endless treasure's button in the composed map: a saved new player boots to the map.
class EndlessTreasureMapButtonComposedTest : public test::BootRoadTest {};

TEST_F(EndlessTreasureMapButtonComposedTest, TheButtonSitsHiddenOnTheMapCanvasWithBothLayouts) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);

    // Passes true because the object sought is expected to be inactive.
    auto* ui = world->Runtime().FindFirstObjectOfType<EndlessTreasureMapButtonUI>(true);
    ASSERT_NE(ui, nullptr);
    engine::GameObject* button = ui->gameObject();
    EXPECT_EQ(button->name(), EndlessTreasureMapButtonBuilder::kButtonName);
    ASSERT_NE(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "MapCanvas");
    EXPECT_FALSE(button->activeSelf()) << "a new player is below the treasure's level";

    auto* controller = world->Runtime().FindFirstObjectOfType<EndlessTreasureMapButtonController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->mapButtonObject.Get(), button);
    ASSERT_NE(controller->activeTimer.Get(), nullptr);
    // The timer component exists but stays disabled while the button is hidden.
    EXPECT_FALSE(controller->activeTimer->enabled());
    EXPECT_NE(button->GetComponentInChildren<EndlessTreasureTimer>(true), nullptr);

    ASSERT_NE(ui->mapButtonBgHelper.Get(), nullptr);
    // Asks for a background per layout; the printed number tells which layout lacks one.
    for (auto layout : {EndlessTreasureLayOutTypeEnum::Three, EndlessTreasureLayOutTypeEnum::Six})
        EXPECT_NE(ui->mapButtonBgHelper->GetMapButtonBg(layout), nullptr)
            << static_cast<int>(layout);
    EXPECT_NE(ui->leftNotificationButton.Get(), nullptr);
    EXPECT_NE(ui->MapButtonBgTransform.Get(), nullptr);

    auto* listener = button->GetComponent<EndlessTreasureMapButtonListener>();
    ASSERT_NE(listener, nullptr);
    ExpectLockedWithTheMapButtons(listener);
}

}  // namespace
}  // namespace pev
