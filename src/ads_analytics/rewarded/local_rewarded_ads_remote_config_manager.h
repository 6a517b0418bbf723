#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/data_asset.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// The shipped rewarded-ad settings entry, one data asset per segment; "Default" serves
// every player until the remote settings arrive.
class RewardedAdsData : public engine::DataAsset {
  public:
    bool PrePlayCanClose = true;
    bool PlayOnRewardedActive = true;
    int GameWinRewardedType = 1;
    std::vector<float> RewardedMultiplies;
};

// The rewarded-ad settings read from the shipped "Default" entry. A missing or unreadable
// asset is logged and an entry with default values stands in, so readers always have one.
class LocalRewardedAdsRemoteConfigManager : public RewardedAdsRemoteConfigManager {
  public:
    static constexpr const char* kDefaultEntry = "ads/RewardedAdsData_Default";
    static constexpr const char* kNoEntry =
        "RewardedAdsRemoteConfigManager | No rewarded-ads entry '{0}'; default values stand in.";

    LocalRewardedAdsRemoteConfigManager();
    explicit LocalRewardedAdsRemoteConfigManager(const std::string& entryKey);

    const RewardedAdsWithDeeplink* CurrentEntry() const override { return &rewardedAdsData; }

    RewardedAdsWithDeeplink rewardedAdsData;
};

}  // namespace pev
