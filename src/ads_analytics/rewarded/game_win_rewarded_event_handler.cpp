/*
 * Listens for successful win-screen rewards and passes each one on twice, as an attribution event
 * and as a currency signal on the bus. The constructor subscribes, and the handler does the rest
 * on each event.
 */
#include "ads_analytics/rewarded/game_win_rewarded_event_handler.h"

#include <utility>

#include "startup/signals/analytics_signals.h"

namespace pev {

GameWinRewardedEventHandler::GameWinRewardedEventHandler(
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalyticsEvent)
    : _signalBus(std::move(signalBus)),
      _gameWinRewardedManager(std::move(gameWinRewardedManager)),
      _attributionAnalyticsEvent(std::move(attributionAnalyticsEvent).Get().Get()) {
    // Without a manager there is nothing to listen to, and the object stays idle.
    if (!_gameWinRewardedManager) return;
    // The callback captures this. subscription_ is declared last and so destroyed first, before
    // the members the callback uses.
    subscription_ = _gameWinRewardedManager->OnGameWinRewardedSuccess().Subscribe(
        [this](const std::string& source, const ConsumableData& consumableData,
               const EventListsData& eventListsData) {
            OnGameWinRewardedSuccess(source, consumableData, eventListsData);
        });
}

void GameWinRewardedEventHandler::OnGameWinRewardedSuccess(const std::string& source,
                                                           const ConsumableData& consumableData,
                                                           const EventListsData& eventListsData) {
    // The two reports are independent: a missing attribution sink skips only this one, a missing
    // bus only the signal.
    if (_attributionAnalyticsEvent) {
        _attributionAnalyticsEvent->SendEvent(
            EventData(_attributionAnalyticsEvent->TokenCollection().Rewarded_Show_LevelWin));
    }
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = source;
    earned.ConsumableData = consumableData.Copy();
    earned.EventListsData = eventListsData;
    _signalBus->Fire(earned);
}

}  // namespace pev
