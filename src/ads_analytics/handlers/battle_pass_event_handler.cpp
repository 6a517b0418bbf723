/*
 * Turns three battle pass events into analytics signals on the signal bus. The constructor
 * subscribes a handler to each event, and each handler fills in one signal and fires it at once,
 * so nothing is stored between events. The subscription bag alone decides how long the forwarding
 * lasts.
 */
#include "ads_analytics/handlers/battle_pass_event_handler.h"

#include <utility>

#include "startup/signals/analytics_signals.h"

namespace pev {

BattlePassEventHandler::BattlePassEventHandler(
    std::shared_ptr<IBattlePassController> battlePassController,
    std::shared_ptr<di::SignalBus> signalBus)
    : _battlePassController(std::move(battlePassController)), _signalBus(std::move(signalBus)) {
    // With either dependency null nothing is subscribed, so the senders below use the bus without
    // a check of their own.
    if (!_battlePassController || !_signalBus) return;
    subscriptions_ += _battlePassController->OnBattlePassGiveReward().Subscribe(
        [this](const std::string& source, const ConsumableData& data, const EventListsData& lists) {
            SendCurrencyEvent(source, data, lists);
        });
    auto& popups = _battlePassController->battlePassPopupEventProvider();
    subscriptions_ += popups.OnPopupOpen().Subscribe(
        [this](const EventListsData& lists) { SendPopupOpenEvent(lists); });
    subscriptions_ += popups.OnPopupClick().Subscribe(
        [this](const EventListsData& lists) { SendPopupClickEvent(lists); });
}

BattlePassEventHandler::~BattlePassEventHandler() {
    // The lambdas hold a bare this, so their subscriptions have to end before the object does.
    Dispose();
}

void BattlePassEventHandler::Dispose() {
    subscriptions_.Clear();
}

void BattlePassEventHandler::SendCurrencyEvent(const std::string& source,
                                               const ConsumableData& consumableData,
                                               const EventListsData& eventListsData) {
    // Each grant is reported as earned currency; the kind of consumable is not looked at here.
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency signal;
    signal.Source = source;
    signal.ConsumableData = consumableData.Copy();
    signal.EventListsData = eventListsData;
    _signalBus->Fire(signal);
}

void BattlePassEventHandler::SendPopupOpenEvent(const EventListsData& eventListsData) {
    IAnalyticPopupEvents::PopupOpen signal;
    signal.EventListsData = eventListsData;
    _signalBus->Fire(signal);
}

void BattlePassEventHandler::SendPopupClickEvent(const EventListsData& eventListsData) {
    IAnalyticPopupEvents::PopupClick signal;
    signal.EventListsData = eventListsData;
    _signalBus->Fire(signal);
}

}  // namespace pev
