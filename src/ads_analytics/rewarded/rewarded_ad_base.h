#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// A rewarded placement with a daily cap: whether its video may be offered now, and what a
// watched or failed video does. The cap counts watches across days and goes back to 0 only
// once it has been reached and a later UTC day than the last watch has begun.
class RewardedAdBase {
  public:
    virtual ~RewardedAdBase() = default;

    virtual std::int32_t TotalRewardedCount() const = 0;
    // Enabled remotely, watches left and a ready ad of the default unit.
    virtual bool CanWatchAd();
    virtual void RewardedAdSuccessActions() = 0;
    virtual void RewardedAdFailActions() = 0;
    virtual bool IsRewardedEnabledOnRemote() const = 0;
    virtual DateTime GetLastWatchedDate() const = 0;
    virtual void ResetWatchedRewardedCount() = 0;
    virtual bool HasRemainingRewardedAd() const = 0;

    // Resets the count when the clock's UTC date is later than the last watch's.
    void CheckAndResetWatchedRewardedCount();

  protected:
    RewardedAdBase(std::shared_ptr<IAdsController> adsController,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                   std::shared_ptr<RewardedAdDataModel> rewardedAdModel);

    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider;
    std::shared_ptr<RewardedAdDataModel> rewardedAdModel;
};

}  // namespace pev
