/*
 * Describes an uncapped placement that keeps no watch record. The count, date and reset members
 * are fixed answers that satisfy the base's interface, so availability rests on the ad controller
 * alone.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_base.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"

namespace pev {

// The rewarded campaign's video: offered whenever an ad is ready; a watched one tells the
// campaign through ICampaignSystem::OnRewardedCampaignWatched.
class RewardedAdCampaign : public RewardedAdBase {
  public:
    PEV_INJECT(RewardedAdCampaign, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<IAdsController> adsController);

    std::int32_t TotalRewardedCount() const override { return totalRewardedCount_; }
    bool CanWatchAd() override;
    void RewardedAdSuccessActions() override;
    void RewardedAdFailActions() override {}
    bool IsRewardedEnabledOnRemote() const override { return true; }
    // A placeholder date: the CanWatchAd override never reaches the base's reset check that would
    // read it.
    DateTime GetLastWatchedDate() const override { return DateTime(); }
    void ResetWatchedRewardedCount() override {}
    bool HasRemainingRewardedAd() const override { return true; }

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    // Hides the base member of the same name, which stays null here.
    std::shared_ptr<IAdsController> _adsController;
    std::int32_t totalRewardedCount_ = 0;
};

}  // namespace pev
