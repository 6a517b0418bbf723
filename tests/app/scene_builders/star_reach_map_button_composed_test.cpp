#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/star_reach_map_button_builder.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "reward_features/star_reach/star_reach_map_button.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The star track's button in the composed map: a saved new player boots to the map with the
// shipped star table, whose first step starts at 0 stars.
class StarReachMapButtonComposedTest : public test::BootRoadTest {};

TEST_F(StarReachMapButtonComposedTest,
       TheButtonShowsOnTheMapCanvasWithItsBarAndIsLockedWithTheOthers) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);

    auto* controller = world->Runtime().FindFirstObjectOfType<StarReachMapButtonController>(true);
    ASSERT_NE(controller, nullptr);
    engine::GameObject* button = controller->_buttonParent.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), StarReachMapButtonBuilder::kButtonName);
    ASSERT_NE(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "MapCanvas");
    EXPECT_TRUE(button->activeSelf()) << "the track runs from 0 stars";
    EXPECT_EQ(controller->UiBarValues(), (ReachProgress{0, 10}));

    // The bar shows its fill, not a whole stripe.
    engine::Image* bar = controller->_progressBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type(), engine::Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod(), engine::Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(controller->_claimGroup->activeSelf());

    auto* listener = button->GetComponent<StarReachMapButtonListener>();
    ASSERT_NE(listener, nullptr);
    ExpectLockedWithTheMapButtons(listener);
}

}  // namespace
}  // namespace pev
