/*
 * Turns a watched video on the win screen into coins. The level's rewards give the base amount,
 * the multiplier bar may change the factor, and the extra goes through a transaction on the
 * player's data. A successful commit leads on to the earn event and the level's own rewards; a
 * refused one ends in an error log.
 */
#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"

#include <cmath>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"

namespace pev {
namespace {

// Far beyond any coin balance, and still exact as a 64-bit integer.
constexpr double kMaxProduct = 1e15;

// Missing rewards and rewards without a coin entry both count as 0 coins.
std::int64_t CoinsOf(const ConsumableData* rewards) {
    if (!rewards) return 0;
    const auto coins = (*rewards)[ConsumableNames::VirtualCurrency];
    return coins ? coins->Amount() : 0;
}

}  // namespace

RewardedAdGameWinCoin::RewardedAdGameWinCoin(
    std::shared_ptr<IAdsController> adsController,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalyticsEvent,
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
    std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager,
    std::shared_ptr<di::SignalBus> signalBus)
    : RewardedAdBase(std::move(adsController), std::move(dateTimeNowProvider), nullptr),
      _attributionAnalyticsEvent(std::move(attributionAnalyticsEvent).Get().Get()),
      _playerData(std::move(playerData)),
      _gameWinRewards(gameWinRewards.Get()),
      _gameWinRewardedManager(std::move(gameWinRewardedManager)),
      _signalBus(std::move(signalBus)) {}

// With 2.5 and 101 coins the product 252.5 is cut to 252, so 151 are extra; with 0.5 and 100 the
// result of -50 becomes 0.
std::int64_t RewardedAdGameWinCoin::ExtraCoins(float multiplier, std::int64_t coins) {
    const float product = multiplier * static_cast<float>(coins);
    // Written as a negation so that NaN also ends here, as it fails every comparison.
    if (!(product > 0.0f)) return 0;
    // The cap comes before the cast because converting a double too large for 64 bits, or
    // infinity, is undefined.
    const double capped = std::fmin(static_cast<double>(product), kMaxProduct);
    const std::int64_t extra = static_cast<std::int64_t>(capped) - coins;
    return extra > 0 ? extra : 0;
}

void RewardedAdGameWinCoin::RewardedAdSuccessActions() {
    // Sent before the transaction, so it reports the watched video even when the coins are then
    // refused.
    if (_attributionAnalyticsEvent) {
        _attributionAnalyticsEvent->SendEvent(
            EventData(_attributionAnalyticsEvent->TokenCollection().Rewarded_Show_LevelWin));
    }
    const std::int64_t coins = CoinsOf(_gameWinRewards.get());
    float multiplier = kDefaultMultiplier;
    // Matches the default multiplier of 2: 120 coins won give 120 extra.
    std::int64_t extra = coins;
    if (_gameWinRewardedManager && _gameWinRewardedManager->IsBarMultiplierRewarded()) {
        multiplier = _gameWinRewardedManager->CurrentRewardedMultiplier();
        extra = ExtraCoins(multiplier, coins);
    }
    const ConsumableData changeSet{ConsumableItem(ConsumableNames::VirtualCurrency, extra, -1)};
    // Missing player data takes the same failure path as a refused commit.
    if (!_playerData ||
        !Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(changeSet)) {
        engine::Debug::LogError(kTransactionFailed);
        return;
    }
    if (_signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = kSource;
        earned.ConsumableData = changeSet.Copy();
        earned.EventListsData.DoubleParameters->emplace_back(kMultiplierParameter,
                                                             static_cast<double>(multiplier));
        _signalBus->Fire(earned);
    }
    engine::Debug::Log(kTransactionSuccessful);
    // Left until after the commit, so a refused transaction leaves the level's rewards unchanged.
    if (_gameWinRewards) _gameWinRewards->Add(changeSet);
}

void RewardedAdGameWinCoin::RewardedAdFailActions() {
    engine::Debug::Log(kFail);
}

}  // namespace pev
