#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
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

    PEV_INJECT(
        RewardedAdLifeShop, std::shared_ptr<PlayerData> playerData,
        std::shared_ptr<di::SignalBus> signalBus,
        di::Optional<RewardedAdLifeShopInitializer> initializer,
        di::WithId<"RewardedAdLifeShopModel", di::Optional<RewardedAdDataModel>> rewardedAdModel);

    void OnRewardedSuccess() override;
    void OnRewardedFail() override {}

    // The remote daily cap of the life video; the shop offers it without asking.
    std::int32_t TotalRewardedCount() const;
    bool IsRewardedEnabledOnRemote() const { return true; }

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<RewardedAdLifeShopInitializer> _initializer;
};

}  // namespace pev
