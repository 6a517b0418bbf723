/*
 * Boots the composed game to the map and checks that the level button can be switched back on and
 * that the map's paging lock opens on a signal. BootToMap waits for the map and keeps the scene's
 * container, which is null before that call, and the test resolves both elements from it.
 */
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/runtime.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

// The map's lock elements and the level button's element, in the composed game.
class MapChainElementsComposedTest : public test::BootRoadTest {
  protected:
    // The scene names are static and would otherwise carry over into the next test.
    ~MapChainElementsComposedTest() override {
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
    }
    void BootToMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        scene = context->GetContainer();
    }
    std::shared_ptr<di::Container> scene;
};

TEST_F(MapChainElementsComposedTest, TheLevelButtonAndTheMapLockAnswerTheirElements) {
    BootToMap();
    auto activator = scene->Resolve<LevelButtonActivator>();
    ASSERT_TRUE(activator);
    auto* listener = activator->GetComponent<OpenLevelPlayPopupButtonListener>();
    ASSERT_TRUE(listener) << "beside the level button's listener";
    // Switched off first, so that the result below comes from the activator and not from the
    // button's starting state.
    listener->TryDeActivateButton();
    activator->ActivateLevelButton();
    EXPECT_TRUE(listener->GetInteractable());

    // The map unlocks on the signal, through the injected pager and bus.
    auto pager = scene->Resolve<SliderMenuController>();
    auto deactivator = scene->Resolve<MapButtonDeactivator>();
    ASSERT_TRUE(pager && deactivator);
    // The lock is closed and checked before the signal is fired; otherwise a pager that had never
    // been locked would pass.
    deactivator->DeactivateButtons();
    EXPECT_FALSE(pager->canSlide);
    scene->Resolve<di::SignalBus>()->Fire<IButtonActivateEvents::MapButtonActivate>();
    EXPECT_TRUE(pager->canSlide);
}

}  // namespace
}  // namespace pev
