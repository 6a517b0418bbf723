// The ad-settings rows of the ads controller installer, the play-time counter and the ad
// middle men, composed in the project context.
#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/banner/banner_ads_remote_config_manager.h"
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/middle_men/analytics_user_property_middle_man.h"
#include "ads_analytics/middle_men/deep_link_middle_man.h"
#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "ads_analytics/middle_men/sound_controller_for_ads_middle_man.h"
#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "platform/di/container.h"
#include "platform/engine/preferences.h"
#include "purchases/ads/banner_ads_controller_middle_man.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

// Both middle men keep static state, so it is cleared on both sides of a test: before, against
// what other tests in the process left behind, and after, so that nothing leaks out. The
// destructor body runs before the base fixture is torn down, so the reset happens while the
// fixture's world still exists.
class AdSettingsInstallersTest : public test::InstallerFixture {
  protected:
    AdSettingsInstallersTest() {
        BannerAdsControllerMiddleMan::ResetForTests();
        AnalyticsUserPropertyMiddleMan::ResetForTests();
    }
    ~AdSettingsInstallersTest() override {
        BannerAdsControllerMiddleMan::ResetForTests();
        AnalyticsUserPropertyMiddleMan::ResetForTests();
    }
};

// The objects and their values at build are checked first, then the records that arrive with the
// fetch. Moving the wait to the top would hide a connector that only works after loading.
TEST_F(AdSettingsInstallersTest, TheSettingsAndConnectorsExistOnceAndTheShippedDefaultsLoad) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    // The settings are bound under the concrete type and under the readers' interface. Comparing
    // the two pointers shows that a record loaded through one is seen through the other.
    auto rewarded = container.Resolve<RewardedAdsRemoteConfigManager>();
    EXPECT_EQ(container.Resolve<IRewardedAdsRemoteConfigManager>(), rewarded)
        << "the readers' contract is the same object";
    auto banner = container.Resolve<BannerAdsRemoteConfigManager>();
    // Read before the wait for the records, so this interval has to be available without the
    // fetch.
    EXPECT_EQ(banner->RefreshMilliseconds(), 5000);
    EXPECT_NE(container.Resolve<AdSoundControllerFromPlayerSettings>(), nullptr);
    EXPECT_NE(container.Resolve<GameplayDurationCounter>(), nullptr);
    // The counter has already written its first session by now. A value of 0 would mean that it
    // had not started, and 2 that the session was counted twice.
    EXPECT_EQ(engine::Preferences::GetInt(GameplayDurationCounter::kSessionCountKey), 1);
    EXPECT_NE(container.Resolve<DeepLinkMiddleMan>(), nullptr);
    EXPECT_NE(container.Resolve<SoundControllerForAdsMiddleMan>(), nullptr);
    EXPECT_NE(container.Resolve<AnalyticsUserPropertyMiddleMan>(), nullptr);
    EXPECT_NE(container.Resolve<BannerAdsControllerMiddleMan>(), nullptr);
    // The data sets are not in the boot check's list.
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>()) {
        // The cast is made from the awaited entry to the concrete type, so an initializer is found
        // here however it was bound into the list.
        EXPECT_EQ(std::dynamic_pointer_cast<RewardedAdsDataInitializer>(awaited), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<BannerAdsDataInitializer>(awaited), nullptr);
    }

    // The shipped documents hold a "Default" record each; they load once the fetch ends.
    ASSERT_TRUE(world->RunUntil(
        [&] { return banner->HasLoadedRecord() && rewarded->HasLoadedRecord(); }, 2000));
    // Both managers have reported a loaded record by now. The checks below depend on that, since
    // they dereference the current entry without testing it for null.
    EXPECT_EQ(banner->CurrentData().DeepLinkLabel, "Default");
    EXPECT_TRUE(banner->CurrentData().BannerActive);
    EXPECT_EQ(rewarded->CurrentData().DeepLinkLabel, "Default");
    EXPECT_EQ(rewarded->CurrentEntry()->GameWinRewardedType, 1);
    EXPECT_TRUE(rewarded->CurrentEntry()->PlayOnRewardedActive);
    EXPECT_TRUE(rewarded->CurrentEntry()->PrePlayCanClose);
    // Checks how many multipliers were read from the document, not their values.
    EXPECT_EQ(rewarded->CurrentEntry()->RewardedMultiplies.size(), 7u);
}

}  // namespace
}  // namespace pev
