/*
 * Boots the game through the fixture until the map scene is active, then inspects the win streak
 * button found there. The checks follow the object graph from the button outward: its place under
 * the canvas, its balloon animator, the pictures beside that animator, and last its listener.
 * Pointers are asserted before they are followed, so a missing link ends the test instead of
 * crashing it.
 */
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/win_streak_map_button_builder.h"
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"
#include "live_events/win_streak/map/win_streak_map_button.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/map_buttons/map_button.h"

namespace pev {
namespace {

// The win streak's button in the composed map: a saved new player boots to the map.
class WinStreakMapButtonComposedTest : public test::BootRoadTest {};

TEST_F(WinStreakMapButtonComposedTest, TheButtonSitsHiddenOnTheMapCanvasAndIsLockedWithTheOthers) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    // The scene has only just become active; half a second of running lets its objects start
    // before they are looked up.
    world->RunSeconds(0.5);

    // The search passes true to take in inactive objects, because the button is expected to be
    // switched off.
    auto* ui = world->Runtime().FindFirstObjectOfType<WinStreakMapButtonUI>(true);
    ASSERT_NE(ui, nullptr);
    engine::GameObject* button = ui->gameObject();
    EXPECT_EQ(button->name(), WinStreakMapButtonBuilder::kButtonName);
    ASSERT_NE(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "MapCanvas");
    EXPECT_FALSE(button->activeSelf()) << "a new player has no run on show";
    EXPECT_NE(world->Runtime().FindFirstObjectOfType<WinStreakMapButtonController>(), nullptr);

    // The balloons: the widget's animator with its shipped triggers, three lit pictures.
    engine::Animator* balloons = ui->lifeAnimator.Get();
    ASSERT_NE(balloons, nullptr);
    ASSERT_NE(balloons->runtimeAnimatorController(), nullptr);
    // EXPECT rather than ASSERT keeps the loop going, so one run names each missing trigger.
    for (const char* trigger : {"Init_Without_LR", "Init_Without_L", "LoseOnce_L", "LoseOnce_R",
                                "LoseTwice_LR", "WinOnce_L", "WinOnce_R", "WinTwice_LR"})
        EXPECT_NE(balloons->runtimeAnimatorController()->FindParameter(trigger), nullptr)
            << trigger;
    auto* pictures = balloons->gameObject()->GetComponent<WinStreakMapBalloons>();
    ASSERT_NE(pictures, nullptr);
    // Each balloon position has a lit and an unlit picture, and exactly one of the two may be
    // active: here all three lit ones.
    for (const auto* lit : {&pictures->balloonLeft, &pictures->balloonMid, &pictures->balloonRight})
        ASSERT_TRUE(lit->Get() && lit->Get()->activeSelf());
    for (const auto* off :
         {&pictures->balloonOffLeft, &pictures->balloonOffMid, &pictures->balloonOffRight})
        ASSERT_TRUE(off->Get() && !off->Get()->activeSelf());

    auto* listener = button->GetComponent<WinStreakMapButtonListener>();
    ASSERT_NE(listener, nullptr);
    ExpectLockedWithTheMapButtons(listener);
}

}  // namespace
}  // namespace pev
