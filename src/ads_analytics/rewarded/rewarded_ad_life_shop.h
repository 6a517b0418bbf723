#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/ads/i_rewarded_services.h"

namespace pev {

// The life shop's rewarded placement: a watched video is worth one life in the saved model.
class RewardedAdLifeShop : public IRewardedAdLifeShop {
  public:
    using Interfaces = di::TypeList<IRewardedAdLifeShop>;
    static constexpr const char* kSource = "Life_Rewarded";
    static constexpr const char* kFailed = "RewardedAdLifeShop | The rewarded life was refused.";

    PEV_INJECT(RewardedAdLifeShop, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<di::SignalBus> signalBus);

    void OnRewardedSuccess() override;
    void OnRewardedFail() override {}

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
