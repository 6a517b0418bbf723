/*
 * Listens to the life controller and the battle pass controller and turns their events into
 * analytics signals and life cap changes. The constructor opens three subscriptions and Dispose
 * closes them. The cap is changed only when a pass event arrives, not on construction.
 */
#include "economy/life/battle_pass_life_system_middle_man.h"

#include <utility>

#include "economy/contracts/i_battle_pass_controller.h"
#include "economy/life/life_controller.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

BattlePassLifeSystemMiddleMan::BattlePassLifeSystemMiddleMan(
    std::shared_ptr<IBattlePassController> battlePassController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<LifeController> lifeController)
    : _battlePassController(std::move(battlePassController)),
      _signalBus(std::move(signalBus)),
      _lifeController(std::move(lifeController)) {
    // The handlers capture a bare this, so the subscriptions must not outlive the object.
    lifeAddedSubscription_ = _lifeController->OnLifeAdded().Subscribe(
        [this](const std::string& source, const ConsumableData& changeSet) {
            SendAnalyticEvent(source, changeSet);
        });
    purchasedSubscription_ = _battlePassController->OnBattlePassPurchased().Subscribe(
        [this] { UpdateMaxLifeForBattlePassPurchase(); });
    finishSubscription_ = _battlePassController->OnBattlePassFinish().Subscribe(
        [this] { UpdateMaxLifeForBattlePassFinished(); });
}

BattlePassLifeSystemMiddleMan::~BattlePassLifeSystemMiddleMan() {
    Dispose();
}

// Runs again from the destructor after an explicit call, so each step here has to tolerate being
// repeated.
void BattlePassLifeSystemMiddleMan::Dispose() {
    lifeAddedSubscription_.Reset();
    purchasedSubscription_.Reset();
    finishSubscription_.Reset();
}

void BattlePassLifeSystemMiddleMan::SendAnalyticEvent(const std::string& source,
                                                      const ConsumableData& changeSet) {
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency signal;
    signal.Source = source;
    // The signal carries a copy, which keeps its listeners apart from the change set the event
    // handed over.
    signal.ConsumableData = changeSet.Copy();
    _signalBus->Fire(signal);
}

void BattlePassLifeSystemMiddleMan::UpdateMaxLifeForBattlePassPurchase() {
    _lifeController->SetMaxLife(kBattlePassMaxLife, true);
}

void BattlePassLifeSystemMiddleMan::UpdateMaxLifeForBattlePassFinished() {
    _lifeController->SetMaxLife(kDefaultMaxLife, true);
}

}  // namespace pev
