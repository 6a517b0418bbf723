#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "startup/signals/event_lists_data.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// The win screen's rewarded offer as the rest of the game sees it: whether this run shows the
// multiplier bar, the multiplier the arrow stopped on, and the grant event for analytics.
class GameWinRewardedManager {
  public:
    static constexpr int kBarMultiplierType = 2;

    using RewardedSuccessEvent =
        EventSink<const std::string&, const ConsumableData&, const EventListsData&>;

    PEV_INJECT(GameWinRewardedManager,
               std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds);

    // Decided from the entry seen at construction; a later remote change does not move it.
    bool IsBarMultiplierRewarded() const { return isBarMultiplierRewarded_; }
    float CurrentRewardedMultiplier() const { return currentRewardedMultiplier_; }
    void SetRewardedMultiplier(float multiplier) { currentRewardedMultiplier_ = multiplier; }

    // Raises OnGameWinRewardedSuccess when it has a subscriber.
    void SendEvents(const std::string& source, const ConsumableData& consumableData,
                    const EventListsData& eventListsData);
    RewardedSuccessEvent OnGameWinRewardedSuccess() { return onGameWinRewardedSuccess_.AsSink(); }

  private:
    std::shared_ptr<IRewardedAdsRemoteConfigManager> _rewardedAds;
    bool isBarMultiplierRewarded_ = false;
    float currentRewardedMultiplier_ = 0.0f;
    Event<const std::string&, const ConsumableData&, const EventListsData&>
        onGameWinRewardedSuccess_;
};

}  // namespace pev
