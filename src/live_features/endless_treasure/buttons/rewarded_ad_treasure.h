#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_base.h"
#include "platform/di/injection.h"

namespace pev {

class EndlessTreasureSystemController;

// The treasure's rewarded placement: offered whenever an ad is ready. The step button shows
// its ad through the rewarded button, so nothing runs this placement's success; it is kept
// for a caller that asks it directly.
class RewardedAdTreasure : public RewardedAdBase {
  public:
    PEV_INJECT(RewardedAdTreasure, std::shared_ptr<IAdsController> adsController,
               std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

    std::int32_t TotalRewardedCount() const override { return totalRewardedCount_; }
    bool CanWatchAd() override;
    void RewardedAdSuccessActions() override;
    void RewardedAdFailActions() override {}
    bool IsRewardedEnabledOnRemote() const override { return true; }
    // No rewarded-ad model is given to this placement: the date is the earliest one and the
    // reset does nothing.
    DateTime GetLastWatchedDate() const override;
    void ResetWatchedRewardedCount() override;
    bool HasRemainingRewardedAd() const override { return true; }

  private:
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::int32_t totalRewardedCount_ = 0;
};

}  // namespace pev
