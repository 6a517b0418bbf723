/*
 * Grants one life for a watched video and announces it. The life is committed to the player's data
 * first; the two signals follow only if that succeeds.
 */
#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"

namespace pev {

RewardedAdLifeShop::RewardedAdLifeShop(
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::SignalBus> signalBus,
    di::Optional<RewardedAdLifeShopInitializer> initializer,
    di::WithId<"RewardedAdLifeShopModel", di::Optional<RewardedAdDataModel>> rewardedAdModel)
    : _playerData(std::move(playerData)),
      _signalBus(std::move(signalBus)),
      _initializer(std::move(initializer).Get()) {
    // The record is loaded with the project; this placement never changes it.
    (void)rewardedAdModel;
}

std::int32_t RewardedAdLifeShop::TotalRewardedCount() const {
    // Without an initializer or its data the cap reads as 0.
    const auto data = _initializer ? _initializer->CurrentData() : nullptr;
    return data ? data->maxRewardedCount : 0;
}

void RewardedAdLifeShop::OnRewardedSuccess() {
    // Without player data nothing is granted, logged or signalled.
    if (!_playerData) return;
    const ConsumableData life{ConsumableItem(ConsumableNames::Energy, 1)};
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(life)) {
        engine::Debug::LogError(kFailed);
        return;
    }
    // The life is already committed here, so a missing bus costs the signals and not the reward.
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = kSource;
    earned.ConsumableData = life.Copy();
    _signalBus->Fire(earned);
    // Fired after the earn event, so synchronous listeners of this signal find the life both
    // committed and reported.
    _signalBus->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
}

}  // namespace pev
