#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
#include "gameplay/level/pre_game_play_objects.h"
#include "levelend/pre_play/i_pre_play_placement.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// The pre-play rewarded placement: a watched ad marks a rocket volley for the level start
// of the level being entered. The mark ends with that level's scene, so a later level
// never gets rockets it did not watch for.
class RewardedAdPrePlay : public IRewardedAdPrePlay, public IPrePlayRewardedPlacement {
  public:
    using Interfaces = di::TypeList<IRewardedAdPrePlay, IPrePlayRewardedPlacement>;
    static constexpr std::int32_t kDefaultOpeningLevel = 3;
    static constexpr const char* kNoGifts =
        "Error at RewardedAdPrePlay: PrePlayRewardedGifts is null!";

    PEV_INJECT(
        RewardedAdPrePlay, std::shared_ptr<RewardedAdPrePlayInitializer> initializer,
        di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
            attributionAnalyticsEvent,
        di::WithId<"RewardedAdPrePlayModel", di::Optional<RewardedAdDataModel>> rewardedAdModel,
        std::shared_ptr<di::SignalBus> signalBus);

    bool CanSpawnRocket() const override { return canSpawnRocket_; }
    bool GetCanSpawnRocket() const { return canSpawnRocket_; }
    // The remote opening level as it was when the placement was made.
    std::int32_t OpeningLevel() const override { return _openingLevel; }
    // The gifts asset of the pre-play initializer, or null.
    const PreGamePlayObjects* PrePlayRewardedGifts() const;

    EventSink<> OnRewardClaim() override { return onRewardClaim_.AsSink(); }
    EventSink<> OnRewardFailedToClaim() override { return onRewardFailedToClaim_.AsSink(); }
    const std::string& prePlayAdsRewardName() const override { return prePlayAdsRewardName_; }
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;

  private:
    std::shared_ptr<RewardedAdPrePlayInitializer> _initializer;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalyticsEvent;
    bool canSpawnRocket_ = false;
    std::int32_t _openingLevel = kDefaultOpeningLevel;
    std::string prePlayAdsRewardName_;
    Event<> onRewardClaim_;
    Event<> onRewardFailedToClaim_;
    Subscription sceneLoad_;
};

}  // namespace pev
