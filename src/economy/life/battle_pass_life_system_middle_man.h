#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"

namespace pev {

namespace di {
class SignalBus;
}
class IBattlePassController;
class LifeController;

// Ties the lives to the battle pass (a bought pass raises the cap to 8, its end lowers it to
// 5) and reports every earned life to analytics.
class BattlePassLifeSystemMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr int kBattlePassMaxLife = 8;
    static constexpr int kDefaultMaxLife = 5;

    PEV_INJECT(BattlePassLifeSystemMiddleMan,
               std::shared_ptr<IBattlePassController> battlePassController,
               std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<LifeController> lifeController);
    ~BattlePassLifeSystemMiddleMan() override;

    void Dispose() override;

    void SendAnalyticEvent(const std::string& source, const ConsumableData& changeSet);
    void UpdateMaxLifeForBattlePassPurchase();
    void UpdateMaxLifeForBattlePassFinished();

  private:
    std::shared_ptr<IBattlePassController> _battlePassController;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<LifeController> _lifeController;
    Subscription lifeAddedSubscription_;
    Subscription purchasedSubscription_;
    Subscription finishSubscription_;
};

}  // namespace pev
