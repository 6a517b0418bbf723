/*
 * Answers whether a treasure ad can be watched and passes a watched ad on to the system controller
 * as an event, granting no reward itself.
 */
#include "live_features/endless_treasure/buttons/rewarded_ad_treasure.h"

#include <utility>

#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"

namespace pev {

// The base gets null for its other two arguments, so the methods below test `rewardedAdModel`
// before using it.
RewardedAdTreasure::RewardedAdTreasure(
    std::shared_ptr<IAdsController> adsController,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController)
    : RewardedAdBase(std::move(adsController), nullptr, nullptr),
      _endlessTreasureSystemController(std::move(endlessTreasureSystemController)) {}

// Without an ads controller the answer is false, the same as when no ad is ready.
bool RewardedAdTreasure::CanWatchAd() {
    return _adsController && _adsController->IsRewardedAdReady("");
}

void RewardedAdTreasure::RewardedAdSuccessActions() {
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->OnEndlessTreasureRewardedWatched();
}

DateTime RewardedAdTreasure::GetLastWatchedDate() const {
    return rewardedAdModel ? rewardedAdModel->GetLastRewardClaimDate() : DateTime();
}

void RewardedAdTreasure::ResetWatchedRewardedCount() {
    if (rewardedAdModel) rewardedAdModel->SetWatchedRewardedAds(0);
}

}  // namespace pev
