#include "ads_analytics/rewarded_ad_pre_play.h"

#include <utility>

#include "startup/signals/gameplay_signals.h"

namespace pev {

RewardedAdPrePlay::RewardedAdPrePlay(std::shared_ptr<di::SignalBus> signalBus) {
    // Leaving the level (to the map, or into a retry) spends the volley.
    if (signalBus)
        sceneLoad_ = signalBus->Subscribe<PevSignalLoadScene>(
            [this](const PevSignalLoadScene&) { canSpawnRocket_ = false; });
}

void RewardedAdPrePlay::OnRewardedSuccess() {
    canSpawnRocket_ = true;
    onRewardClaim_.Invoke();
}

void RewardedAdPrePlay::OnRewardedFail() {
    onRewardFailedToClaim_.Invoke();
}

}  // namespace pev
