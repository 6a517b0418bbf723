#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"

namespace pev {

RewardedAdLifeShop::RewardedAdLifeShop(std::shared_ptr<PlayerData> playerData,
                                       std::shared_ptr<di::SignalBus> signalBus)
    : _playerData(std::move(playerData)), _signalBus(std::move(signalBus)) {}

void RewardedAdLifeShop::OnRewardedSuccess() {
    if (!_playerData) return;
    const ConsumableData life{ConsumableItem(ConsumableNames::Energy, 1)};
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(life)) {
        engine::Debug::LogError(kFailed);
        return;
    }
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = kSource;
    earned.ConsumableData = life.Copy();
    _signalBus->Fire(earned);
    _signalBus->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
}

}  // namespace pev
