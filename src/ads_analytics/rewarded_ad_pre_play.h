#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "levelend/pre_play/i_pre_play_placement.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"

namespace pev {

// The pre-play rewarded placement: a watched ad marks a rocket volley for the level start
// of the level being entered. The mark ends with that level's scene, so a later level
// never gets rockets it did not watch for.
class RewardedAdPrePlay : public IRewardedAdPrePlay, public IPrePlayRewardedPlacement {
  public:
    using Interfaces = di::TypeList<IRewardedAdPrePlay, IPrePlayRewardedPlacement>;
    static constexpr std::int32_t kDefaultOpeningLevel = 3;

    PEV_INJECT(RewardedAdPrePlay, std::shared_ptr<di::SignalBus> signalBus);

    bool CanSpawnRocket() const override { return canSpawnRocket_; }
    std::int32_t OpeningLevel() const override { return kDefaultOpeningLevel; }

    EventSink<> OnRewardClaim() override { return onRewardClaim_.AsSink(); }
    EventSink<> OnRewardFailedToClaim() override { return onRewardFailedToClaim_.AsSink(); }
    const std::string& prePlayAdsRewardName() const override { return prePlayAdsRewardName_; }
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;

  private:
    bool canSpawnRocket_ = false;
    std::string prePlayAdsRewardName_;
    Event<> onRewardClaim_;
    Event<> onRewardFailedToClaim_;
    Subscription sceneLoad_;
};

}  // namespace pev
