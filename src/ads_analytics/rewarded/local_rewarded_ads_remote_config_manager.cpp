/*
 * Loads the rewarded-ad settings once, in the constructor, and keeps them in a member that
 * CurrentEntry() points to.
 */
#include "ads_analytics/rewarded/local_rewarded_ads_remote_config_manager.h"

#include <exception>

#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {

LocalRewardedAdsRemoteConfigManager::LocalRewardedAdsRemoteConfigManager()
    : LocalRewardedAdsRemoteConfigManager(kDefaultEntry) {}

LocalRewardedAdsRemoteConfigManager::LocalRewardedAdsRemoteConfigManager(
    const std::string& entryKey) {
    const RewardedAdsData* entry = nullptr;
    try {
        entry = engine::AssetLibrary::Instance().Load<RewardedAdsData>(entryKey);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    // Reached with null both when the load threw and when it returned nothing; a throw is
    // therefore logged twice, as the exception and as the missing entry.
    if (!entry) {
        engine::Debug::LogError(Format(kNoEntry, entryKey));
        const RewardedAdsData defaults;
        rewardedAdsData = {defaults.PrePlayCanClose, defaults.PlayOnRewardedActive,
                           defaults.GameWinRewardedType, defaults.RewardedMultiplies};
        return;
    }
    rewardedAdsData = {entry->PrePlayCanClose, entry->PlayOnRewardedActive,
                       entry->GameWinRewardedType, entry->RewardedMultiplies};
}

}  // namespace pev
