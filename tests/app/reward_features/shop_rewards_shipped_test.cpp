// The shipped shop rewards: the default track, the step templates, the banner on both shop
// screens and the map tutorial that shows its first step.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "purchases/shop/in_app_screen_ui.h"
#include "reward_features/shop_rewards/data/shop_rewards_data.h"
#include "reward_features/shop_rewards/ui/shop_reward_step_views.h"
#include "reward_features/shop_rewards/ui/shop_rewards_banner.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/steps/features/tutorial_step_features.h"

namespace pev {
namespace {

// Each pool must hold strictly more entries than its RewardAmount, so a draw of that many
// different rewards still leaves at least one over. A pool of three entries with an amount of
// three fails.
TEST(ShopRewardsShipped, TheDefaultTrackHasPoolsLargerThanItsDraws) {
    const auto text = engine::Resources::LoadJson("ShopRewards");
    ASSERT_TRUE(text.has_value());
    // Deserialize takes text, so the parsed resource is dumped back to a string first. The result
    // is asserted before Value() is read, and a mismatch prints the reader's own error.
    auto read = json::Deserialize<ShopRewardsRemoteData>(text->dump());
    ASSERT_TRUE(read) << read.Error();
    const ShopRewardsRemoteData& document = read.Value();
    ASSERT_EQ(document.ShopRewards.size(), 1u);
    const ShopRewardsData& variant = document.ShopRewards[0];
    EXPECT_EQ(variant.DeepLinkLabel, "Default");
    EXPECT_EQ(variant.RewardOrder, (std::vector<std::string>{"Free", "Currency", "Rewarded"}));
    const RewardsPool& pool = variant.RewardPool;
    // The cast matches the unsigned size() on the left. A negative amount would wrap to a huge
    // number and fail the check rather than slip through.
    EXPECT_GT(pool.FreeRewardsPool.Rewards.ConsumableItems.size(),
              static_cast<std::size_t>(pool.FreeRewardsPool.RewardAmount));
    EXPECT_GT(pool.CurrencyRewardsPool.CurrencyPoolRewards.size(),
              static_cast<std::size_t>(pool.CurrencyRewardsPool.RewardAmount));
    EXPECT_GT(pool.VideoRewardsPool.Rewards.ConsumableItems.size(),
              static_cast<std::size_t>(pool.VideoRewardsPool.RewardAmount));
    // An empty pool would skip this loop, but the size check above already fails for it, because 0
    // is greater than no unsigned amount.
    for (const auto& entry : pool.CurrencyRewardsPool.CurrencyPoolRewards)
        EXPECT_GT(entry.VirtualCurrencyPrice, 0);
}

TEST(ShopRewardsShipped, BothShopScreensHoldTheBannerWithItsThreeStepTemplates) {
    // The trace adds the screen name to a failure. A fatal assertion leaves the whole test, so
    // when the first screen breaks, the second is not checked in that run.
    for (const char* screen : {"popups/views/View_InApp", "purchases/shop/InAppShopPage"}) {
        SCOPED_TRACE(screen);
        auto* prefab = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(screen);
        ASSERT_NE(prefab, nullptr);
        auto* shop = prefab->root()->GetComponentInChildren<InAppScreenUI>(true);
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->ShopRewardsBanner);
        EXPECT_FALSE(shop->ShopRewardsBanner->activeSelf()) << "shown from the tutorial's level";
        auto* banner = shop->ShopRewardsBanner->GetComponent<ShopRewardsBanner>();
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(banner->layoutGroup);
        // These keys are the same strings the first test expects in RewardOrder. Renaming a reward
        // type therefore means changing the data, the banner's templates and both tests together.
        const auto* free = banner->GetShopRewardByType("Free");
        const auto* coin = banner->GetShopRewardByType("Currency");
        const auto* video = banner->GetShopRewardByType("Rewarded");
        ASSERT_TRUE(free && coin && video);
        EXPECT_NE(free->root()->GetComponent<FreeShopRewardStepViewTutorial>(), nullptr);
        // The view is asserted before its fields are read. The price text, the discount badge and
        // the claim button are references set in the prefab, so a lost link shows up here and not
        // when the shop opens.
        auto* coinView = coin->root()->GetComponent<CurrencyShopRewardStepView>();
        ASSERT_NE(coinView, nullptr);
        EXPECT_TRUE(coinView->currencyText && coinView->discountBadge && coinView->claimButton);
        auto* videoView = video->root()->GetComponent<RewardedShopRewardStepView>();
        ASSERT_NE(videoView, nullptr);
        EXPECT_TRUE(videoView->rewardedButtonController);
        // A type without a template must give null, not one of the other templates.
        EXPECT_EQ(banner->GetShopRewardByType("Gold"), nullptr);
    }
}

TEST(ShopRewardsShipped, TheTutorialResolvesThroughMetaAtLevelEighteen) {
    auto* meta = engine::AssetLibrary::Instance().Load<MetaTutorialsContainer>(
        "tutorial/MetaTutorialsContainer");
    ASSERT_NE(meta, nullptr);
    TutorialAbstract* found = nullptr;
    // TryGetTutorial reports success by its return value and hands the tutorial back through
    // found. The cast below gives null for any other kind of tutorial, so the next assertion
    // checks the type as well.
    ASSERT_TRUE(meta->TryGetTutorial("ShopRewards", found));
    auto* tutorial = dynamic_cast<TutorialMultiSteps*>(found);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->shouldOnlyBeShownOnItsLevel);
    // The count is fatal because index 0 is read right after it.
    ASSERT_EQ(tutorial->tutorialSteps.size(), 1u);
    EXPECT_NE(dynamic_cast<TutorialStepShowShopRewardsTutorial*>(tutorial->tutorialSteps[0].Get()),
              nullptr);
    const auto schedule = engine::Resources::LoadJson("TutorialsContainerRemote");
    ASSERT_TRUE(schedule.has_value());
    // Level stays 0 when no schedule entry names the tutorial, so a missing entry fails the
    // comparison with 18. If several entries named it, the last one would win.
    int level = 0;
    for (const auto& entry : (*schedule)["tutorialsRemoteData"])
        for (const auto& name : entry["tutorials"])
            if (name == "ShopRewards") level = entry["level"];
    EXPECT_EQ(level, 18);

    // The step the tutorial waits on is in its second popup.
    auto* view = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(
        "popups/views/View_ShopRewards_Tutorial_StepTwo");
    ASSERT_NE(view, nullptr);
    auto* step = view->root()->GetComponentInChildren<ShopRewardsTutorialStep>(true);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->isTutorialStep);
    EXPECT_TRUE(step->claimButton);
}

}  // namespace
}  // namespace pev
