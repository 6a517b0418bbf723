#pragma once

#include <cstdint>
#include <memory>

#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/ads/i_rewarded_services.h"

namespace pev {

// The least of the rewarded campaign the life shop needs: a cooldown after each rewarded
// life, started when the life is watched, read on the game clock. Held in memory only: a
// restart forgets a running cooldown.
class RewardedCampaignSystemController : public IRewardedCampaignSystemController {
  public:
    using Interfaces = di::TypeList<IRewardedCampaignSystemController>;
    static constexpr std::int64_t kLifeBannerCooldownSeconds = 30 * 60;

    PEV_INJECT(RewardedCampaignSystemController, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);

    bool GetIsLifeBannerCampaignAvailable() const override;
    std::int64_t CooldownEnd() const { return cooldownEnd_; }

  private:
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    Subscription watched_;
    std::int64_t cooldownEnd_ = 0;
};

}  // namespace pev
