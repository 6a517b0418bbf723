// The tutorial's continue button: grey and inactive until the animation enables it.
#include "gameplay/topbar/tutorial_continue_button_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Follows the button through its two states, checking the sprite and whether it can be pressed
// together, since both must change at the same time.
TEST(TutorialContinueButtonControllerTest, StartsGreyAndInactiveAndTurnsGreenOnce) {
    test::EngineWorld world;
    test::LogCapture log;
    auto* object = engine::GameObject::CreateUI("Continue");
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    engine::Sprite grey;
    engine::Sprite green;
    auto* controller = object->AddComponent<TutorialContinueButtonController>();
    // The references are set before the first frame, because the controller puts the button into
    // its grey state during that frame without any call from the test.
    controller->continueButton = button;
    controller->continueButtonImage = image;
    controller->continueButtonGreyImage = &grey;
    controller->continueButtonGreenImage = &green;
    world.RunFrame();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(image->sprite(), &grey);

    controller->EnableContinueButton();
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(image->sprite(), &green);
    EXPECT_TRUE(log.ContainsExact(TutorialContinueButtonController::kEnabledLog));
    // Calls the handler directly instead of pressing the button, so this checks the line it logs
    // and not how it is connected to the button.
    controller->OnContinueButtonClicked();
    EXPECT_TRUE(log.ContainsExact(TutorialContinueButtonController::kClickedLog));
}

}  // namespace
}  // namespace pev
