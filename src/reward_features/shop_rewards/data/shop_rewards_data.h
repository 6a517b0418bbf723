#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// A pool of one step kind: each item of Rewards is one possible reward, and a step of the
// kind receives RewardAmount distinct entries.
class RewardGroup {
  public:
    pev::ConsumableData Rewards;
    std::int32_t RewardAmount = 0;

    RewardGroup() = default;
    RewardGroup(const RewardGroup& other) { CopyFrom(other); }
    RewardGroup& operator=(const RewardGroup& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    RewardGroup(RewardGroup&&) = default;
    RewardGroup& operator=(RewardGroup&&) = default;
    virtual ~RewardGroup() = default;

    void CopyFrom(const RewardGroup& other) {
        Rewards = other.Rewards.Copy();
        RewardAmount = other.RewardAmount;
    }

    PEV_JSON_FIELDS(RewardGroup, Rewards, RewardAmount)
};

// One coin-priced entry of the coin steps' pool.
class CurrencyPoolRewards {
  public:
    pev::ConsumableItem ConsumableItem{"", 0};
    std::int64_t VirtualCurrencyPrice = 0;
    float Discount = 0.0f;

    CurrencyPoolRewards() = default;
    CurrencyPoolRewards(pev::ConsumableItem item, std::int64_t price, float discount)
        : ConsumableItem(item), VirtualCurrencyPrice(price), Discount(discount) {}
    CurrencyPoolRewards(const CurrencyPoolRewards& other) = default;
    CurrencyPoolRewards& operator=(const CurrencyPoolRewards& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    void CopyFrom(const CurrencyPoolRewards& other) {
        ConsumableItem.SetName(other.ConsumableItem.Name());
        ConsumableItem.SetAmount(other.ConsumableItem.Amount());
        ConsumableItem.SetIsUnlimited(other.ConsumableItem.IsUnlimited());
        ConsumableItem.SetLastConsumeTime(other.ConsumableItem.LastConsumeTime());
        ConsumableItem.SetMaxCount(other.ConsumableItem.MaxCount());
        VirtualCurrencyPrice = other.VirtualCurrencyPrice;
        Discount = other.Discount;
    }

    PEV_JSON_FIELDS(CurrencyPoolRewards, ConsumableItem, VirtualCurrencyPrice, Discount)
};

// The coin steps' pool: the entries of CurrencyPoolRewards (the inherited Rewards is not
// used); the inherited RewardAmount is the number of draws.
class CurrencyRewardGroup : public RewardGroup {
  public:
    std::vector<pev::CurrencyPoolRewards> CurrencyPoolRewards;

    // Replaces only the list, with a copy of each of the other's entries.
    void CopyFrom(const CurrencyRewardGroup& other) {
        CurrencyPoolRewards.clear();
        for (const auto& entry : other.CurrencyPoolRewards) CurrencyPoolRewards.push_back(entry);
    }

    PEV_JSON_FIELDS_DERIVED(CurrencyRewardGroup, RewardGroup, CurrencyPoolRewards)
};

struct RewardsPool {
    RewardGroup FreeRewardsPool;
    CurrencyRewardGroup CurrencyRewardsPool;
    RewardGroup VideoRewardsPool;

    PEV_JSON_FIELDS(RewardsPool, FreeRewardsPool, CurrencyRewardsPool, VideoRewardsPool)
};

// One variant of the track, for the deep-link segment it is labelled with.
struct ShopRewardsData {
    static constexpr const char* kFree = "Free";
    static constexpr const char* kCurrency = "Currency";
    static constexpr const char* kRewarded = "Rewarded";

    std::string DeepLinkLabel;
    RewardsPool RewardPool;
    // One kind per step, in step order.
    std::vector<std::string> RewardOrder;

    PEV_JSON_FIELDS(ShopRewardsData, DeepLinkLabel, RewardPool, RewardOrder)
};

// The remote document: one variant per deep-link segment. Its own RewardOrder is not read.
class ShopRewardsRemoteData : public IHasVersion {
  public:
    std::int32_t _version = 0;
    std::vector<ShopRewardsData> ShopRewards;
    std::vector<std::string> RewardOrder;

    int Version() const override { return _version; }
    const std::vector<ShopRewardsData>& Records() const { return ShopRewards; }

    PEV_JSON_FIELDS(ShopRewardsRemoteData, _version, ShopRewards, RewardOrder)
};

class ShopRewardsInitializer : public RemoteServiceDataInitializer<ShopRewardsRemoteData> {
  public:
    static constexpr const char* kPersistentFileName = "sr";
    static constexpr const char* kRemoteConfigKey = "ShopRewards";
    static constexpr const char* kResourcesFilePath = "ShopRewards";

    PEV_INJECT(ShopRewardsInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
