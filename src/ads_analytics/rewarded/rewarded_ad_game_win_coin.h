#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/rewarded/rewarded_ad_base.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// The win screen's double-coin video: a watched video adds the won level's coins once more
// (or, under the multiplier bar, what the arrow's multiplier adds) to the saved coins and to
// the level's rewards. Offered whenever an ad is ready; it keeps no watch record.
class RewardedAdGameWinCoin : public RewardedAdBase {
  public:
    static constexpr const char* kSource = "LevelWin_Rewarded";
    static constexpr const char* kMultiplierParameter = "Multiplier";
    static constexpr float kDefaultMultiplier = 2.0f;
    static constexpr const char* kTransactionFailed =
        "GameWin Video Rewarded Coin | Transaction failed.";
    static constexpr const char* kTransactionSuccessful =
        "GameWin Video Rewarded Coin | Transaction successful";
    static constexpr const char* kFail = "GameWin Video Rewarded Coin | Fail.";

    PEV_INJECT(RewardedAdGameWinCoin, std::shared_ptr<IAdsController> adsController,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                   attributionAnalyticsEvent,
               std::shared_ptr<PlayerData> playerData,
               di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
               std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager,
               std::shared_ptr<di::SignalBus> signalBus);

    std::int32_t TotalRewardedCount() const override { return totalRewardedCount_; }
    void RewardedAdSuccessActions() override;
    void RewardedAdFailActions() override;
    bool IsRewardedEnabledOnRemote() const override { return true; }
    DateTime GetLastWatchedDate() const override { return DateTime(); }
    void ResetWatchedRewardedCount() override {}
    bool HasRemainingRewardedAd() const override { return true; }

    // The extra coins of `coins` won under `multiplier`: trunc(multiplier x coins, in 32-bit
    // float) - coins, never below 0, so a multiplier under 1 cannot take coins away.
    static std::int64_t ExtraCoins(float multiplier, std::int64_t coins);

  private:
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalyticsEvent;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ConsumableData> _gameWinRewards;
    std::shared_ptr<GameWinRewardedManager> _gameWinRewardedManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::int32_t totalRewardedCount_ = 0;
};

}  // namespace pev
