/*
 * Reads the remote rewarded entry once to settle whether the multiplier bar is used, and later
 * passes a grant on to the event's subscribers.
 */
#include "levelend/win_screen/game_win_rewarded_manager.h"

#include <utility>

namespace pev {

GameWinRewardedManager::GameWinRewardedManager(
    std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds)
    : _rewardedAds(std::move(rewardedAds)) {
    const RewardedAdsWithDeeplink* entry = _rewardedAds ? _rewardedAds->CurrentEntry() : nullptr;
    // A missing manager or entry gives false, and so does type 1; type 2 gives true.
    isBarMultiplierRewarded_ = entry && entry->GameWinRewardedType == kBarMultiplierType;
}

void GameWinRewardedManager::SendEvents(const std::string& source,
                                        const ConsumableData& consumableData,
                                        const EventListsData& eventListsData) {
    if (onGameWinRewardedSuccess_.Empty()) return;
    onGameWinRewardedSuccess_.Invoke(source, consumableData, eventListsData);
}

}  // namespace pev
