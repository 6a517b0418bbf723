/*
 * Boots the composed game to its map and calls the test panel's button handlers directly, then
 * checks that the service behind each one changed. The fixture clears the two installers' static
 * state before every boot, and BootToMap fills in the panel pointer that the test presses through.
 * Campaign and banner services are resolved from the map scene's container, the offer holder and
 * tier model from the project's. One log capture spans all the presses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/installers/offers/banner_system_installers.h"
#include "app/installers/offers/offer_system_main_scene_installer.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "offers/banners/banners_system_controller.h"
#include "offers/core/active_offer_holder.h"
#include "offers/core/offer_kind_names.h"
#include "offers/tiers/tier_data_model.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/input_field.h"
#include "qa/test_panel/test_popup_manager.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "support/log_capture.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// The panel's feature buttons in the composed map: each reaches the service the map binds.
class TestPanelActionsComposedTest : public test::BootRoadTest {
  protected:
    // The boot scene binds the offers and banners into the project once per process; an
    // earlier boot in this program would leave this project without them.
    TestPanelActionsComposedTest() {
        // Runs in the constructor, so both installers are cleared before the test body calls Boot.
        OfferSystemMainSceneInstaller::ResetForTests();
        BannerSystemMainSceneInstaller::ResetForTests();
    }
    // Returns void because the ASSERT macros leave the function with a bare return.
    void BootToMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        panel = TestPopupManager::Instance();
        ASSERT_NE(panel, nullptr);
    }
    // Looks the scene context up afresh on each call, so the container is that of the context
    // found now; call it only once the map is up.
    di::Container& Map() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }

    // Null until BootToMap has run.
    TestPopupManager* panel = nullptr;
};

TEST_F(TestPanelActionsComposedTest, CampaignBannerAndOfferButtonsReachTheMapsServices) {
    BootToMap();
    test::LogCapture log;

    auto popups = Map().Resolve<PopupManager>();
    auto campaigns = Map().Resolve<RewardedCampaignSystemController>();
    struct Campaign {
        void (TestPopupManager::*press)();
        const char* name;
    };
    // Pairs each handler with the campaign name it must leave in the controller, so a handler
    // wired to another campaign fails under its own trace name.
    const Campaign table[] = {
        {&TestPopupManager::OpenMorningRewardedCampaign, "CampaignMorning"},
        {&TestPopupManager::OpenAfternoonRewardedCampaign, "CampaignAfternoon"},
        {&TestPopupManager::OpenNightRewardedCampaign, "CampaignNight"},
        {&TestPopupManager::OpenNewWeekRewardedCampaign, "CampaignNewWeek"},
        {&TestPopupManager::OpenMondayAfternoonRewardedCampaign, "CampaignMondayAfternoon"},
        {&TestPopupManager::OpenMondayNightRewardedCampaign, "CampaignMondayNight"},
    };
    TestPopupManager& buttons = *panel;
    for (const Campaign& c : table) {
        SCOPED_TRACE(c.name);
        (buttons.*c.press)();
        world->RunSeconds(1.0);
        // All six handlers open a popup of the same name, so this field is what tells one campaign
        // from another.
        EXPECT_EQ(campaigns->CampaignPopupTestName, c.name);
        auto* top = popups->ActivePopup();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name(), RewardedCampaignPopupNames::kTestPopup);
        EXPECT_TRUE(popups->PopupBackground()->activeSelf());
        // Closed before the next round, so that the popup found on top then comes from that
        // round's press and not from this one.
        popups->CloseAllPopups();
        world->RunSeconds(1.0);
    }

    auto banners = Map().Resolve<BannersSystemController>();
    panel->SetVeryHardLevelBigBanner();
    EXPECT_EQ(banners->GetCurrentBannerTypeModel(),
              BannerTypeModel(BannersType::VeryHardLevel, BannersPriceType::HighPrice));

    // The offers' holder and hub are the project's: the forced kind runs at the typed tier.
    panel->offersTierInputField->SetText("3");
    // The tier is typed before this call, because the checks below expect the offer to start at 3.
    panel->SetCurrentOffer(OfferKindNames::Growing);
    auto* active = Project().Resolve<ActiveOfferHolder>()->GetActiveOfferController();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetOfferType().name, OfferKindNames::Growing);
    EXPECT_EQ(Project().Resolve<TierDataModel>()->TierLevel(), 3);
    // The capture began before the first press, so this covers the campaign, banner and offer
    // handlers together.
    EXPECT_FALSE(log.Contains("in this scene; nothing changed"));
}

}  // namespace
}  // namespace pev
