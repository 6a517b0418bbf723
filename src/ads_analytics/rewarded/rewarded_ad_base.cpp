/*
 * Answers whether a capped video can be offered, taking count, cap and dates from the subclass.
 */
#include "ads_analytics/rewarded/rewarded_ad_base.h"

#include <utility>

namespace pev {

RewardedAdBase::RewardedAdBase(std::shared_ptr<IAdsController> adsController,
                               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                               std::shared_ptr<RewardedAdDataModel> rewardedAdModel)
    : _adsController(std::move(adsController)),
      dateTimeNowProvider(std::move(dateTimeNowProvider)),
      rewardedAdModel(std::move(rewardedAdModel)) {}

bool RewardedAdBase::CanWatchAd() {
    // Must run before the checks below: a count used up yesterday can then pass on this same call.
    if (!HasRemainingRewardedAd()) CheckAndResetWatchedRewardedCount();
    return IsRewardedEnabledOnRemote() && HasRemainingRewardedAd() && _adsController &&
           _adsController->IsRewardedAdReady("");
}

void RewardedAdBase::CheckAndResetWatchedRewardedCount() {
    if (!dateTimeNowProvider) return;
    // Compares dates without time of day: 23:59 then 00:01 resets, 00:01 then 23:59 does not.
    if (dateTimeNowProvider->UtcNow().Date() > GetLastWatchedDate().Date())
        ResetWatchedRewardedCount();
}

}  // namespace pev
