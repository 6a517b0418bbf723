#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_base.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"

namespace pev {

// A free continue of a lost level for a watched video, capped per day by the remote
// "maxRewardedCount" (read on every check) and counted in the "rapo" record.
class RewardedAdPlayOnStep1 : public RewardedAdBase {
  public:
    PEV_INJECT(
        RewardedAdPlayOnStep1, std::shared_ptr<IAdsController> adsController,
        std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
        di::WithId<"RewardedAdPlayOnModel", std::shared_ptr<RewardedAdDataModel>> rewardedAdModel,
        std::shared_ptr<di::SignalBus> signalBus,
        std::shared_ptr<RewardedAdPlayOnInitializer> initializer);

    std::int32_t TotalRewardedCount() const override;
    void RewardedAdSuccessActions() override;
    void RewardedAdFailActions() override {}
    bool IsRewardedEnabledOnRemote() const override { return TotalRewardedCount() > 0; }
    DateTime GetLastWatchedDate() const override;
    void ResetWatchedRewardedCount() override;
    bool HasRemainingRewardedAd() const override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<RewardedAdPlayOnInitializer> _initializer;
};

}  // namespace pev
