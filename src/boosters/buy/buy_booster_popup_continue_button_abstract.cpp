/*
 * Grants what a popup sold: the saved model is changed in a transaction first, and only after a
 * commit does the display copy follow.
 */
#include "boosters/buy/buy_booster_popup_continue_button_abstract.h"

#include "foundation/player_data/transaction.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

// One event shared by all callers, created at the first call.
Event<>& BuyBoosterPopupContinueButtonAbstract::BoughtEvent() {
    static Event<> event;
    return event;
}

void BuyBoosterPopupContinueButtonAbstract::AddBoughtConsumables() {
    ConsumableData booster = GetBoosterToAdd();
    // Without a player model nothing is granted, and only the event below is raised.
    if (PlayerData &&
        Transaction<ConsumableData>(PlayerData->ConsumableData()).AddThenCommit(booster)) {
        if (SignalBus) {
            IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
            earned.Source = kSource;
            earned.ConsumableData = booster.Copy();
            SignalBus->Fire(earned);
        }
        if (UIPlayerData) UIPlayerData->ConsumableData().Add(booster);
    }
    // Also after a refused grant, so the booster buttons read their counts again.
    BoughtEvent().Invoke();
}

// Unlike the booster grant, this one fires no analytics signal and does not raise BoughtEvent.
void BuyPowerUpPopupContinueButtonAbstract::AddBoughtConsumables() {
    ConsumableData powerUp = GetPowerUpToAdd();
    if (PlayerData &&
        Transaction<ConsumableData>(PlayerData->ConsumableData()).AddThenCommit(powerUp)) {
        if (UIPlayerData) UIPlayerData->ConsumableData().Add(powerUp);
    }
}

}  // namespace pev
