/*
 * Decides whether another play-on video may be claimed, and records each claim. The cap is taken
 * from the initializer's current data on every call, while the count and the last claim date live
 * in the data model that the constructor hands to the base class. A success writes to the model
 * first and then fires the play-on signal on the bus.
 */
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"

#include <utility>

#include "foundation/time/date_time_common.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

RewardedAdPlayOnStep1::RewardedAdPlayOnStep1(
    std::shared_ptr<IAdsController> adsController,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    di::WithId<"RewardedAdPlayOnModel", std::shared_ptr<RewardedAdDataModel>> rewardedAdModel,
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<RewardedAdPlayOnInitializer> initializer)
    : RewardedAdBase(std::move(adsController), std::move(dateTimeNowProvider),
                     rewardedAdModel.Get()),
      _signalBus(std::move(signalBus)),
      _initializer(std::move(initializer)) {}

// Missing remote data counts as a cap of 0, which also turns IsRewardedEnabledOnRemote false.
std::int32_t RewardedAdPlayOnStep1::TotalRewardedCount() const {
    const auto data = _initializer ? _initializer->CurrentData() : nullptr;
    return data ? data->maxRewardedCount : 0;
}

DateTime RewardedAdPlayOnStep1::GetLastWatchedDate() const {
    return rewardedAdModel ? rewardedAdModel->GetLastRewardClaimDate() : Common::MinValueUtc();
}

void RewardedAdPlayOnStep1::ResetWatchedRewardedCount() {
    // Nothing to reset writes nothing: a record that was never changed keeps no file.
    if (rewardedAdModel && rewardedAdModel->GetWatchedRewardedAdsCount() != 0)
        rewardedAdModel->SetWatchedRewardedAds(0);
}

// With a cap of 3, counts 0 to 2 pass and 3 is refused. A remotely lowered cap applies at the next
// call.
bool RewardedAdPlayOnStep1::HasRemainingRewardedAd() const {
    return rewardedAdModel && rewardedAdModel->GetWatchedRewardedAdsCount() < TotalRewardedCount();
}

void RewardedAdPlayOnStep1::RewardedAdSuccessActions() {
    if (rewardedAdModel) {
        rewardedAdModel->IncreaseWatchedRewardedAds();
        if (dateTimeNowProvider)
            rewardedAdModel->SetLastRewardClaimDate(dateTimeNowProvider->UtcNow());
    }
    if (_signalBus) _signalBus->Fire(SignalPlayOnSuccess{false});
}

}  // namespace pev
