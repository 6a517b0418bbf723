#pragma once

#include <memory>

#include "economy/life/life_controller.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// A level costs one life: taken from the saved model at the first move, or at a quit before
// any move of a level that was not won (display copy included, as the map shows it next).
// Keeps no per-level state, so each level scene's first move is charged once.
class OnLevelExitTrySpendLife : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(OnLevelExitTrySpendLife, std::shared_ptr<LifeController> lifeController,
               std::shared_ptr<di::SignalBus> signalBus);
    ~OnLevelExitTrySpendLife() override;

    void OnFirstInputReceived();
    void OnLevelExit(const SignalLevelQuit& signal);
    void Dispose() override;

  private:
    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription firstInputSubscription_;
    Subscription levelQuitSubscription_;
};

}  // namespace pev
