/*
 * Boots the whole game to the map and follows the remove-ads campaign button from hidden to
 * tapped. Instead of playing levels until the campaign popup comes, the test sets the first-popup
 * flag in the project's data model and switches the button's controller off and on. The campaign
 * must have no dates before that and must stand at its first stage after it. Booting also changes
 * the static scene names of SceneListener, which outlive the fixture and are reset in its
 * destructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/remove_ads_campaign_map_button_builder.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "purchases/remove_ads/remove_ads_campaign_views.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "support/ui_path.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// The campaign's map button in the composed game: built on the map page, hidden until the
// level-flow step has shown the campaign popup once, then counting the first stage down and
// opening the campaign popup.
class RemoveAdsCampaignMapButtonComposedTest : public test::BootRoadTest {
  protected:
    ~RemoveAdsCampaignMapButtonComposedTest() override {
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
    }
    void BootToMap() {
        // Subscribed before the boot, so that the scene changes on the way to the map are heard.
        SceneListener::SubscribeToSceneManager();
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
    }
    RemoveAdsCampaignMapButtonController* Controller() {
        return world->Runtime().FindFirstObjectOfType<RemoveAdsCampaignMapButtonController>();
    }
    // The popup manager comes from the scene's container, not the project's, so this works only
    // once the map is loaded.
    std::shared_ptr<PopupManager> Popups() {
        return world->Runtime()
            .FindFirstObjectOfType<PevSceneContext>()
            ->GetContainer()
            ->Resolve<PopupManager>();
    }
};

TEST_F(RemoveAdsCampaignMapButtonComposedTest, TheButtonAppearsAfterTheFirstPopupAndOpensIt) {
    BootToMap();
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr) << "the map page holds the campaign button";
    engine::GameObject* button = controller->mapButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), RemoveAdsCampaignMapButtonBuilder::kButtonName);
    auto campaign = Project().Resolve<RemoveAdsDataModel>();
    EXPECT_FALSE(button->activeSelf()) << "not before the first campaign popup";
    EXPECT_FALSE(campaign->IsDateTimeCreated()) << "a hidden button starts nothing";

    campaign->SetFirstTimePopupShown(true);
    // Switching the controller off and on makes it decide again, now with the flag set.
    controller->gameObject()->SetActive(false);
    controller->gameObject()->SetActive(true);
    ASSERT_TRUE(button->activeSelf());
    world->RunFrames(2);
    EXPECT_EQ(campaign->CampaignIndex(), 0);
    auto* timer = button->GetComponent<RemoveAdsCampaignButtonTimer>();
    ASSERT_NE(timer, nullptr);
    const std::string shown = timer->timerText->text();
    // The stage lasts five days. Read at once it shows 05d 00h, and after the first second 04d
    // 23h, so both are right.
    EXPECT_TRUE(shown == "05d 00h" || shown == "04d 23h") << shown;

    ASSERT_TRUE(engine::UiTestDriver::Tap(test::UiPathOf(button->transform())));
    world->RunSeconds(1.0);
    auto* top = Popups()->ActivePopup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "Popup_RemoveAdsCampaign");
}

}  // namespace
}  // namespace pev
