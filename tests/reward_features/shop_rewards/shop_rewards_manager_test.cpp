/*
 * Drives ShopRewardsManager through simulated app starts and checks what it draws, saves and
 * restores. Start builds a new provider and manager over the fixture's document, then runs frames
 * until the data has settled. Tests read the drawn steps from the manager, and the label, date and
 * current step from the provider's model. Saved state links one start to the next, and the
 * overridden clock decides whether a start falls on the same local day.
 */
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "reward_features/shop_rewards/shop_rewards_test_support.h"
#include "support/test_app.h"

namespace pev {
namespace {

using test::ShopDocument;
using test::ShopLocal;
using test::ShopVariant;

class ShopRewardsManagerTest : public test::SaveFixture {
  protected:
    // The data set settles on this test's frame loop, whatever an earlier test left current.
    ShopRewardsManagerTest() { SyncContextUtil::Initialize(); }

    // A start of the app: the saved state is read again and the manager loads "Default".
    std::unique_ptr<ShopRewardsManager> Start(std::shared_ptr<IRemoteConfig> remote = nullptr) {
        // Each start replaces the provider, so read provider->Model again afterwards instead of
        // keeping a reference from an earlier start.
        provider = std::make_unique<ShopRewardsDataProvider>();
        // A test that needs other variants must assign document before it calls Start.
        auto initializer = std::make_shared<test::FixedShopRewardsInitializer>(document);
        auto manager = std::make_unique<ShopRewardsManager>(initializer, provider->Model, remote);
        // The data set's start settles on the next frame.
        app.RunFrames(2);
        return manager;
    }
    // Returns copies, so a draw can still be compared after its manager is destroyed.
    std::vector<std::vector<std::int32_t>> Drawn(const ShopRewardsManager& manager) const {
        std::vector<std::vector<std::int32_t>> indexes;
        for (const auto& step : manager.RewardSteps()) indexes.push_back(step.RewardIndexes);
        return indexes;
    }

    test::TestApp app;
    // Two hours ahead of UTC, so the local day and the UTC day change at different moments.
    TimeZoneOverrideScope zone{TimeSpan::FromHours(2)};
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(ShopLocal(10, 15, 0, 0));
    ShopRewardsRemoteData document = ShopDocument({ShopVariant("Default"), ShopVariant("X", 2)});
    std::unique_ptr<ShopRewardsDataProvider> provider;
};

TEST_F(ShopRewardsManagerTest, AFirstStartDrawsAndTheSameDayRestoresTheNextDayDrawsAgain) {
    auto first = Start();
    ASSERT_EQ(first->RewardSteps().size(), 3u);
    const auto& model = *provider->Model;
    EXPECT_EQ(model.DeeplinkLabel(), "Default");
    EXPECT_EQ(model.RewardSetDate(), Extensions::ToUnixTimeSeconds(ShopLocal(10, 15, 0, 0)));
    EXPECT_EQ(model.CurrentStep(), 1);
    EXPECT_EQ(first->DataVersion(), 3);
    EXPECT_TRUE(log.Contains("Shop Rewards deeplink  Default"));
    EXPECT_TRUE(log.Contains("Shop Rewards  data version   3"));
    for (const auto& step : first->RewardSteps()) {
        EXPECT_EQ(step.RewardCount, 1);
        EXPECT_EQ(step.ConsumableItemData.ConsumableItems.size(), 1u);
    }
    // A fresh draw begins at step 1, so finding 3 after the next start shows a restore even if a
    // new draw happened to pick the same indexes.
    provider->Model->SetCurrentStep(3);
    const auto drawn = Drawn(*first);
    first.reset();

    device.SetUtcNow(ShopLocal(10, 23, 59, 0));
    auto sameDay = Start();
    EXPECT_EQ(Drawn(*sameDay), drawn);
    EXPECT_EQ(provider->Model->CurrentStep(), 3) << "read back from \"srdm\"";
    sameDay.reset();

    // Local 00:00:05 on the 11th is 22:00:05 UTC on the 10th, so this start draws again only if
    // days are compared in local time.
    device.SetUtcNow(ShopLocal(11, 0, 0, 5));
    auto nextDay = Start();
    EXPECT_EQ(provider->Model->CurrentStep(), 1);
    EXPECT_EQ(nextDay->RewardSteps().size(), 3u);
    EXPECT_EQ(provider->Model->RewardSetDate(),
              Extensions::ToUnixTimeSeconds(ShopLocal(11, 0, 0, 5)));
}

TEST_F(ShopRewardsManagerTest, TheFetchLoadsTheStoredSegmentKeepingTheClaimedStep) {
    struct Case {
        const char* segment;
        std::size_t coinDraws;
    };
    // The document has no variant "Y": the model's label still becomes "Y", but the rewards come
    // from Default, with its single coin draw.
    for (const Case c : {Case{"X", 2}, Case{"Y", 1}}) {
        SCOPED_TRACE(c.segment);
        engine::Preferences::SetString(ShopRewardsManager::kSegmentPreference, c.segment);
        auto remote = std::make_shared<test::FakeRemoteConfig>();
        auto manager = Start(remote);
        // Set between the start and the end of the fetch, so a load that went back to step 1 would
        // show.
        provider->Model->SetCurrentStep(2);
        remote->EndFetch(true);
        EXPECT_EQ(provider->Model->DeeplinkLabel(), c.segment);
        EXPECT_EQ(provider->Model->CurrentStep(), 2);
        ASSERT_EQ(manager->RewardSteps().size(), 3u);
        EXPECT_EQ(manager->RewardSteps()[1].RewardIndexes.size(), c.coinDraws)
            << "variant X draws two coin entries, Default one";
        EXPECT_EQ(manager->GetShopRewards().DeepLinkLabel, c.coinDraws == 2 ? "X" : "Default");
    }
}

TEST_F(ShopRewardsManagerTest, DrawsRecordPoolPositionsAsLoadedWithoutRepeats) {
    // The coin pool A B C with one draw: whichever is drawn, its position and item match.
    for (int seed = 0; seed < 12; ++seed) {
        auto manager = Start();
        manager->Random().Reseed(seed);
        // Start has already drawn or restored a track, so the new seed takes effect only once
        // Reset draws again.
        manager->Reset();
        const auto& coin = manager->RewardSteps()[1];
        ASSERT_EQ(coin.RewardIndexes.size(), 1u);
        const int k = coin.RewardIndexes[0];
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);
        // Positions count from zero and item names from one: index 2 must hold GPBooster3.
        EXPECT_EQ(coin.ConsumableItemData.ConsumableItems[0]->Name(),
                  "GPBooster" + std::to_string(k + 1));
    }
    // Two of three every time, never the same twice.
    document = ShopDocument({ShopVariant("Default", 2)});
    for (int seed = 0; seed < 12; ++seed) {
        auto manager = Start();
        manager->Random().Reseed(seed);
        manager->Reset();
        const auto& indexes = manager->RewardSteps()[1].RewardIndexes;
        ASSERT_EQ(indexes.size(), 2u);
        EXPECT_NE(indexes[0], indexes[1]);
    }
}

TEST_F(ShopRewardsManagerTest, APoolSmallerThanItsDrawsGivesEachEntryOnceAndSaysSo) {
    ShopRewardsData variant = ShopVariant("Default");
    // One entry against two draws: index 0 is drawn once and RewardCount is 1, not 2.
    variant.RewardPool.FreeRewardsPool.Rewards = test::ShopItems({{"GPBooster1", 1}});
    variant.RewardPool.FreeRewardsPool.RewardAmount = 2;
    // An emptied pool still yields its step, with no items in it.
    variant.RewardPool.CurrencyRewardsPool.CurrencyPoolRewards.clear();
    document = ShopDocument({std::move(variant)});
    auto manager = Start();
    const auto& free = manager->RewardSteps()[0];
    EXPECT_EQ(free.RewardIndexes, std::vector<std::int32_t>{0});
    EXPECT_EQ(free.RewardCount, 1);
    EXPECT_TRUE(log.Contains("The Free pool holds 1 entries but 2 draws are asked of it"));
    EXPECT_TRUE(log.Contains("The Currency pool holds 0 entries but 1 draws are asked of it"));
    EXPECT_TRUE(manager->RewardSteps()[1].ConsumableItemData.ConsumableItems.empty());
}

TEST_F(ShopRewardsManagerTest, RemainingTimeCountsToTheNextLocalMidnight) {
    auto manager = Start();
    device.SetUtcNow(ShopLocal(10, 23, 59, 30));
    EXPECT_EQ(manager->RemainingTime(), 30);
    device.SetUtcNow(ShopLocal(11, 0, 0, 0));
    // Midnight itself belongs to the new day, so the result is a full 24 * 3600 seconds, not 0.
    EXPECT_EQ(manager->RemainingTime(), 86400);
}

TEST_F(ShopRewardsManagerTest, AResetDrawsAFreshTrackFromStepOneOnce) {
    auto manager = Start();
    provider->Model->SetCurrentStep(3);
    int resets = 0;
    // Subscribed after Start, so the draw made by the start itself is not counted.
    auto sub = manager->OnShopRewardsReset().Subscribe([&] { ++resets; });
    // Three hours after the start, so the date checked below can come only from the reset.
    device.SetUtcNow(ShopLocal(10, 18, 0, 0));
    manager->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(provider->Model->CurrentStep(), 1);
    EXPECT_EQ(manager->RewardSteps().size(), 3u);
    EXPECT_EQ(provider->Model->RewardSetDate(),
              Extensions::ToUnixTimeSeconds(ShopLocal(10, 18, 0, 0)));
}

TEST_F(ShopRewardsManagerTest, AnUnknownStepKindEndsTheLoadWithAnError) {
    ShopRewardsData variant = ShopVariant("Default");
    // Added behind the variant's own kinds, so the empty model below shows that steps ahead of the
    // unknown one are not kept either.
    variant.RewardOrder.push_back("Gold");
    document = ShopDocument({std::move(variant)});
    auto manager = Start();
    EXPECT_TRUE(log.Contains("Unknown step kind 'Gold'"));
    EXPECT_TRUE(provider->Model->RewardStepsData().empty()) << "nothing drawn, nothing saved";
}

}  // namespace
}  // namespace pev
