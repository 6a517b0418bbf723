/*
 * Supplies the shop rewards tests with data built in memory: variants, a versioned document around
 * them, local times and an initializer that hands the document over without reading files. The
 * pool sizes and order set here are what the tests' expected indexes, counts and names rely on, so
 * changing an entry means changing those too.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "foundation/save/save_test_support.h"
#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"
#include "startup/remote_data/fake_remote_config.h"

namespace pev::test {

// A data set that settles at once with the document the test gives.
class FixedShopRewardsInitializer : public ShopRewardsInitializer {
  public:
    // Takes the document by value and moves it into shared ownership, so the caller's later edits
    // do not reach it.
    explicit FixedShopRewardsInitializer(ShopRewardsRemoteData document)
        : ShopRewardsInitializer(PathData("", "", "")),
          document_(std::make_shared<ShopRewardsRemoteData>(std::move(document))) {}

  protected:
    void InitializeCurrentData() override {
        // The data is put in place before the start is declared complete, so whoever reacts to
        // completion finds it there.
        SetCurrentData(document_);
        CompleteStart();
    }

  private:
    std::shared_ptr<ShopRewardsRemoteData> document_;
};

inline ConsumableData ShopItems(std::vector<std::pair<std::string, std::int64_t>> items) {
    ConsumableData data;
    // Order is kept, because a draw records an entry's position in this list.
    for (auto& [name, amount] : items)
        data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(name, amount));
    return data;
}

// A variant [Free, Currency, Rewarded]: free pool A B C (one draw), coin pool of three
// priced entries (one draw), rewarded pool D E (one draw).
inline ShopRewardsData ShopVariant(const std::string& label, std::int32_t coinDraws = 1) {
    ShopRewardsData variant;
    variant.DeepLinkLabel = label;
    variant.RewardOrder = {ShopRewardsData::kFree, ShopRewardsData::kCurrency,
                           ShopRewardsData::kRewarded};
    variant.RewardPool.FreeRewardsPool.Rewards =
        ShopItems({{ConsumableNames::VirtualCurrency, 10}, {"GPBooster1", 1}, {"GPBooster2", 1}});
    variant.RewardPool.FreeRewardsPool.RewardAmount = 1;
    auto& coins = variant.RewardPool.CurrencyRewardsPool;
    // The coin pool always has three entries, so coinDraws up to 3 can be met without a shortage.
    coins.RewardAmount = coinDraws;
    coins.CurrencyPoolRewards.emplace_back(ConsumableItem("GPBooster1", 2), 100, 20.0f);
    coins.CurrencyPoolRewards.emplace_back(ConsumableItem("GPBooster2", 2), 250, 30.0f);
    coins.CurrencyPoolRewards.emplace_back(ConsumableItem("GPBooster3", 2), 400, 40.0f);
    variant.RewardPool.VideoRewardsPool.Rewards =
        ShopItems({{ConsumableNames::VirtualCurrency, 50}, {"GPBooster3", 1}});
    variant.RewardPool.VideoRewardsPool.RewardAmount = 1;
    return variant;
}

inline ShopRewardsRemoteData ShopDocument(std::vector<ShopRewardsData> variants, int version = 3) {
    ShopRewardsRemoteData document;
    // The default of 3 is the number the manager test expects from DataVersion and in the log.
    document._version = version;
    document.ShopRewards = std::move(variants);
    return document;
}

// Local time in a fixed zone of UTC+2.
inline DateTime ShopLocal(int day, int hour, int minute, int second) {
    // Only the day and time vary, within March 2025. No offset is passed: the two hours come from
    // the zone override in the fixture, making 15:00 here 13:00 UTC.
    return DateTime(2025, 3, day, hour, minute, second, DateTimeKind::Local);
}

}  // namespace pev::test
