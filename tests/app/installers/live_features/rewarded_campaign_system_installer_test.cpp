// The rewarded campaign in the composed game: one controller, the real one, over the saved
// states the providers read, and the shipped document and looks.

#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/default_rewarded_campaign_data.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "platform/base/device_clock.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "startup/ads/i_rewarded_services.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/signals/feature_signals.h"

namespace pev {
namespace {

class RewardedCampaignSystemInstallerTest : public test::InstallerFixture {
  protected:
    void TearDown() override {
        // Disposes the container after each test, and does nothing in the texts test, which never
        // builds a project.
        if (project) project->GetContainer()->Dispose();
    }
    PevProjectContext* project = nullptr;
};

TEST_F(RewardedCampaignSystemInstallerTest, TheOneControllerIsTheRealOneOverTheProvidersModels) {
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();

    auto campaign = c.Resolve<RewardedCampaignDataModel>();
    // The container and the provider must hand out one object, otherwise the controller and the
    // readers would work on separate saved states. The banner's model below is held to the same
    // rule.
    EXPECT_EQ(campaign, c.Resolve<RewardedCampaignDataProvider>()->Model);
    auto banner = c.Resolve<RewardedBannerDataModel>();
    EXPECT_EQ(banner, c.Resolve<RewardedBannerDataProvider>()->Model);

    auto controller = c.Resolve<RewardedCampaignSystemController>();
    ASSERT_NE(controller, nullptr);
    const auto all = c.ResolveAll<IRewardedCampaignSystemController>();
    ASSERT_EQ(all.size(), 1u) << "one controller in the game";
    // A base part can lie at another address than the whole object, so the controller is first
    // cast to the interface. Both sides then name the same part, and equal addresses mean the same
    // object.
    EXPECT_EQ(
        static_cast<void*>(all[0].get()),
        static_cast<void*>(static_cast<IRewardedCampaignSystemController*>(controller.get())));

    // The shipped document: the life's cool-down and the two daily windows.
    EXPECT_EQ(controller->GetRewardedBannerLifeCountdownSec(), 1800);
    auto system = c.Resolve<RewardedCampaignUnlockablesSystem>();
    // Goes through the seven weekday indices 0 to 6, so a campaign missing on a single day is
    // caught whatever day the test runs.
    for (int day = 0; day < 7; ++day) {
        int daily = 0;
        // Each entry with one of the two names adds 1 and any other entry adds 0, so extra
        // campaigns on a day do not disturb the expected sum of 2.
        for (const auto& entry : system->GetTodaysRewardedCampaigns(day))
            daily +=
                entry.description == "CampaignMorning" || entry.description == "CampaignAfternoon";
        EXPECT_EQ(daily, 2) << "weekday " << day;
    }

    // The life shop's reader hears a watched life through the bus and keeps it in "rbr".
    EXPECT_FALSE(all[0]->GetIsLifeBannerCampaignAvailable());
    c.Resolve<di::SignalBus>()->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
    EXPECT_TRUE(all[0]->GetIsLifeBannerCampaignAvailable());
    // The stored time is the end of the cool-down, not the moment of watching: a life watched at
    // second 1000 gives 2800. The exact comparison relies on the clock still reading the second at
    // which the signal was handled.
    EXPECT_EQ(banner->LastUpdatedRewardedLifeBannerUnixTimeSeconds(),
              DeviceClock::UtcNow().ToUnixSeconds() + 1800);
}

// Checks the six known descriptions first and an unknown one last. That order matters, because the
// unknown one writes to the same log that must hold no warnings until then.
TEST_F(RewardedCampaignSystemInstallerTest, EveryShippedCampaignHasItsLooksAndItsTexts) {
    for (const char* description :
         {"CampaignMorning", "CampaignAfternoon", "CampaignNight", "CampaignNewWeek",
          "CampaignMondayAfternoon", "CampaignMondayNight"}) {
        SCOPED_TRACE(description);
        EXPECT_FALSE(
            DefaultRewardedCampaignDataHolder::GetRewardedCampaignHeaderLocalizationKey(description)
                .empty());
        EXPECT_FALSE(
            DefaultRewardedCampaignDataHolder::GetRewardedCampaignSloganLocalizationKey(description)
                .empty());
    }
    // A known description has to be found without any warning, so this count covers all twelve
    // lookups above.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // An unknown description gives an empty key instead of failing, and the log names it so that
    // it can be traced.
    EXPECT_EQ(DefaultRewardedCampaignDataHolder::GetRewardedCampaignHeaderLocalizationKey("Other"),
              "");
    EXPECT_TRUE(log.Contains("Other"));
}

}  // namespace
}  // namespace pev
