#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"

namespace pev {

// Reports every paid day ("DailyReward") and streak chest ("DailyRewardBonus") as earned
// currency.
class DailyRewardAnalyticsEventHandler {
  public:
    static constexpr const char* kSource = "DailyReward";
    static constexpr const char* kDayItem = "DailyReward";
    static constexpr const char* kChestItem = "DailyRewardBonus";

    // "RewardStep" is rewardStep + 1.
    void DailyRewardEarnVirtualCurrency(const ConsumableData& rewardData, std::int64_t rewardStep,
                                        const std::string& itemName);

    void Construct(di::Optional<di::SignalBus> signalBus) {
        _signalBus = std::move(signalBus).Get();
    }

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
