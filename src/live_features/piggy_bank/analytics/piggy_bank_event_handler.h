#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

class PiggyBankController;

// Passes the bank's payouts on as currency earns (one per grant) and its popup notices as
// popup open and click signals. Lives for the app.
class PiggyBankEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(PiggyBankEventHandler, std::shared_ptr<PiggyBankController> piggyBankController,
               std::shared_ptr<di::SignalBus> signalBus);
    ~PiggyBankEventHandler() override;
    PiggyBankEventHandler(const PiggyBankEventHandler&) = delete;
    PiggyBankEventHandler& operator=(const PiggyBankEventHandler&) = delete;

    void Dispose() override;

  private:
    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
