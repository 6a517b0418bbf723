#pragma once

#include <memory>
#include <string>

#include "economy/contracts/i_battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"

namespace pev {

// Passes the battle pass's reward grants and popup notices on as the analytics signals,
// where the currency and popup handlers of the loaded scene report them.
class BattlePassEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(BattlePassEventHandler, std::shared_ptr<IBattlePassController> battlePassController,
               std::shared_ptr<di::SignalBus> signalBus);
    ~BattlePassEventHandler() override;
    BattlePassEventHandler(const BattlePassEventHandler&) = delete;
    BattlePassEventHandler& operator=(const BattlePassEventHandler&) = delete;

    void Dispose() override;

  private:
    void SendCurrencyEvent(const std::string& source, const ConsumableData& consumableData,
                           const EventListsData& eventListsData);
    void SendPopupOpenEvent(const EventListsData& eventListsData);
    void SendPopupClickEvent(const EventListsData& eventListsData);

    std::shared_ptr<IBattlePassController> _battlePassController;
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
