// The rewarded placements' initializers, watch records and placements, composed in the
// project context.
#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_campaign.h"
#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/async/i_initialize_async.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class RewardedAdsInstallersTest : public test::InstallerFixture {};

// No frames are run in this test, so everything it reads must have been set while the container
// was built. The placements are then checked against the initializers' data, which shows that they
// read the same rules.
TEST_F(RewardedAdsInstallersTest, TheRemoteRulesStartAtBuildOverTheShippedDefaults) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto prePlay = container.Resolve<RewardedAdPrePlayInitializer>();
    auto playOn = container.Resolve<RewardedAdPlayOnInitializer>();
    auto lifeShop = container.Resolve<RewardedAdLifeShopInitializer>();
    // The pointers are tested together and fatally, since each one is dereferenced further down.
    ASSERT_TRUE(prePlay && playOn && lifeShop);
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>()) {
        // The initializer is converted to the interface first, so that both sides are pointers of
        // the same type to the same part of the object.
        EXPECT_NE(awaited.get(), static_cast<IInitializeAsync*>(prePlay.get()))
            << "the boot check does not wait for them";
    }
    ASSERT_NE(prePlay->CurrentData(), nullptr) << "started while the container was built";
    EXPECT_EQ(prePlay->CurrentData()->version, 1);
    EXPECT_EQ(prePlay->CurrentData()->openingLevel, 3);
    EXPECT_GT(playOn->CurrentData()->maxRewardedCount, 0);
    EXPECT_GT(lifeShop->CurrentData()->maxRewardedCount, 0);
    EXPECT_NE(prePlay->rewardedAdPrePlayRewards.Get(), nullptr) << "the shipped gifts";

    auto placement = container.Resolve<RewardedAdPrePlay>();
    // The 3 is the opening level of the initializer's current data, reached here through the
    // placement.
    EXPECT_EQ(placement->OpeningLevel(), 3);
    EXPECT_NE(placement->PrePlayRewardedGifts(), nullptr);
    // Compared with the loaded value and not with a fixed number, so the test still holds when the
    // shipped limit changes.
    EXPECT_EQ(container.Resolve<RewardedAdPlayOnStep1>()->TotalRewardedCount(),
              playOn->CurrentData()->maxRewardedCount);
    EXPECT_EQ(container.Resolve<RewardedAdLifeShop>()->TotalRewardedCount(),
              lifeShop->CurrentData()->maxRewardedCount);
    EXPECT_NE(container.Resolve<RewardedAdCampaign>(), nullptr);
}

// The three records share one type, so the id is all that keeps them apart. A shared instance
// would make a watch in one placement count in another.
TEST_F(RewardedAdsInstallersTest, TheThreeWatchRecordsAreDistinctAndOnlyReachableByTheirIds) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto lifeShop = container.ResolveId<RewardedAdDataModel>("RewardedAdLifeShopModel");
    auto playOn = container.ResolveId<RewardedAdDataModel>("RewardedAdPlayOnModel");
    auto prePlay = container.ResolveId<RewardedAdDataModel>("RewardedAdPrePlayModel");
    ASSERT_TRUE(lifeShop && playOn && prePlay);
    // All three pairs are compared, because two unequal pairs alone would still allow the
    // remaining two records to be one object.
    EXPECT_NE(lifeShop, playOn);
    EXPECT_NE(playOn, prePlay);
    EXPECT_NE(lifeShop, prePlay);
    // The record found by id is the one its provider holds, so changes made through either are
    // seen by both.
    EXPECT_EQ(playOn, container.Resolve<RewardedAdDataProviderPlayOn>()->Model);
    // TryResolve gives null where no binding matches. A record found without an id would mean that
    // one of the three could be injected by mistake.
    EXPECT_EQ(container.TryResolve<RewardedAdDataModel>(), nullptr);
}

}  // namespace
}  // namespace pev
