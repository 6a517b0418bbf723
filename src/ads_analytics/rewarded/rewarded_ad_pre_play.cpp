/*
 * Turns a watched pre-play video into a mark that rockets may spawn. The ad's outcome arrives
 * through OnRewardedSuccess or OnRewardedFail, each of which passes it on to listeners through its
 * own event. The mark is set on success only, and the scene-load signal subscribed to in the
 * constructor clears it.
 */
#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"

#include <utility>

#include "platform/engine/debug.h"
#include "startup/signals/event_data.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

RewardedAdPrePlay::RewardedAdPrePlay(
    std::shared_ptr<RewardedAdPrePlayInitializer> initializer,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalyticsEvent,
    di::WithId<"RewardedAdPrePlayModel", di::Optional<RewardedAdDataModel>> rewardedAdModel,
    std::shared_ptr<di::SignalBus> signalBus)
    : _initializer(std::move(initializer)),
      _attributionAnalyticsEvent(std::move(attributionAnalyticsEvent).Get().Get()) {
    // The record is loaded with the project; this placement never changes it.
    (void)rewardedAdModel;
    if (_initializer) {
        // Copied once, so remote data that arrives later does not move the level. Without data the
        // default of 3 stays.
        if (const auto data = _initializer->CurrentData()) _openingLevel = data->openingLevel;
    }
    // Leaving the level (to the map, or into a retry) spends the volley.
    if (signalBus)
        sceneLoad_ = signalBus->Subscribe<PevSignalLoadScene>(
            [this](const PevSignalLoadScene&) { canSpawnRocket_ = false; });
}

const PreGamePlayObjects* RewardedAdPrePlay::PrePlayRewardedGifts() const {
    return _initializer ? _initializer->rewardedAdPrePlayRewards.Get() : nullptr;
}

void RewardedAdPrePlay::OnRewardedSuccess() {
    if (_attributionAnalyticsEvent) {
        _attributionAnalyticsEvent->SendEvent(
            EventData(_attributionAnalyticsEvent->TokenCollection().Rewarded_Show_PrePlay));
    }
    // The attribution event has already gone out here, but without gifts there is neither a mark
    // nor a claim event.
    if (!PrePlayRewardedGifts()) {
        engine::Debug::LogError(kNoGifts);
        return;
    }
    // Set before the event, so a listener that asks CanSpawnRocket already gets true.
    canSpawnRocket_ = true;
    onRewardClaim_.Invoke();
}

void RewardedAdPrePlay::OnRewardedFail() {
    onRewardFailedToClaim_.Invoke();
}

}  // namespace pev
