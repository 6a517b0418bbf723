/*
 * Turns the piggy bank controller's payout, popup open and popup click events into analytics
 * signals on the bus. The constructor makes the subscriptions and keeps them in one bag. Their
 * handlers capture this object, so the bag has to be cleared before it goes, which is why the
 * destructor calls Dispose too.
 */
#include "live_features/piggy_bank/analytics/piggy_bank_event_handler.h"

#include <string>
#include <utility>

#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

PiggyBankEventHandler::PiggyBankEventHandler(
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<di::SignalBus> signalBus)
    : _piggyBankController(std::move(piggyBankController)), _signalBus(std::move(signalBus)) {
    // If either part is missing nothing is subscribed, and Dispose clears an empty bag.
    if (!_piggyBankController || !_signalBus) return;
    subscriptions_ += _piggyBankController->OnPiggyBankGiveReward.Subscribe(
        [this](const std::string& source, const ConsumableData& data, const EventListsData& lists) {
            IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency signal;
            signal.Source = source;
            // The data is only borrowed for this call, so the signal takes its own copy.
            signal.ConsumableData = data.Copy();
            signal.EventListsData = lists;
            _signalBus->Fire(signal);
        });
    auto& popups = _piggyBankController->GetPiggyBankPopupEventProvider();
    subscriptions_ += popups.OnPopupOpen().Subscribe([this](const EventListsData& lists) {
        IAnalyticPopupEvents::PopupOpen signal;
        signal.EventListsData = lists;
        _signalBus->Fire(signal);
    });
    subscriptions_ += popups.OnPopupClick().Subscribe([this](const EventListsData& lists) {
        IAnalyticPopupEvents::PopupClick signal;
        signal.EventListsData = lists;
        _signalBus->Fire(signal);
    });
}

PiggyBankEventHandler::~PiggyBankEventHandler() {
    Dispose();
}

void PiggyBankEventHandler::Dispose() {
    subscriptions_.Clear();
}

}  // namespace pev
