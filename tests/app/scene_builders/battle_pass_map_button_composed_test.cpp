/*
 * Boots the composed game to the map and checks that the battle pass button is in place under the
 * map canvas, is inactive for a player without a pass, and is locked together with the other map
 * buttons.
 */
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/battle_pass_map_button_builder.h"
#include "live_events/battle_pass/map/battle_pass_map_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/map_buttons/map_button.h"

namespace pev {
namespace {

// The battle pass's button in the composed map: a saved new player boots to the map.
class BattlePassMapButtonComposedTest : public test::BootRoadTest {};

TEST_F(BattlePassMapButtonComposedTest, TheButtonSitsHiddenOnTheMapCanvasAndIsLockedWithTheOthers) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);

    // The button is reached through the reference its controller holds, which works even though
    // the button object itself is inactive.
    auto* controller = world->Runtime().FindFirstObjectOfType<BattlePassMapButtonController>();
    ASSERT_NE(controller, nullptr);
    engine::GameObject* button = controller->_buttonParent.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), BattlePassMapButtonBuilder::kButtonName);
    ASSERT_NE(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "MapCanvas");
    EXPECT_FALSE(button->activeSelf()) << "a new player has no pass";
    // The button is inactive at this point, so the search passes true to take in inactive objects
    // too.
    EXPECT_NE(button->GetComponentInChildren<BattlePassTimer>(true), nullptr);

    auto* listener = button->GetComponent<BattlePassMapButtonListener>();
    ASSERT_NE(listener, nullptr);
    ExpectLockedWithTheMapButtons(listener);
}

}  // namespace
}  // namespace pev
