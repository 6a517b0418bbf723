/*
 * Connects two signals to the life charge: the first input spends with false, a quit spends with
 * true. The constructor subscribes, so the rule holds from construction until Dispose() or the
 * destructor ends the subscriptions.
 */
#include "levelend/level_exit/on_level_exit_try_spend_life.h"

#include <utility>

#include "economy/life/life_controller.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

OnLevelExitTrySpendLife::OnLevelExitTrySpendLife(std::shared_ptr<LifeController> lifeController,
                                                 std::shared_ptr<di::SignalBus> signalBus)
    : _lifeController(std::move(lifeController)), _signalBus(std::move(signalBus)) {
    if (!_signalBus) return;
    // Both lambdas capture this, so the subscriptions must not outlive the object; the destructor
    // calls Dispose() for that reason.
    firstInputSubscription_ =
        _signalBus->Subscribe<PevSignalFirstInput>([this](const auto&) { OnFirstInputReceived(); });
    levelQuitSubscription_ = _signalBus->Subscribe<SignalLevelQuit>(
        [this](const SignalLevelQuit& signal) { OnLevelExit(signal); });
}

OnLevelExitTrySpendLife::~OnLevelExitTrySpendLife() {
    Dispose();
}

void OnLevelExitTrySpendLife::OnFirstInputReceived() {
    // The display copy catches up at the next scene load.
    if (_lifeController) _lifeController->TrySpendLife(false);
}

void OnLevelExitTrySpendLife::OnLevelExit(const SignalLevelQuit& signal) {
    // After a first move the life was already asked for in OnFirstInputReceived(), and going on
    // here would charge the level twice. A won level is not charged at its quit either.
    if (signal.isFirstInputReceived || signal.isGameWin) return;
    if (_lifeController) _lifeController->TrySpendLife(true);
}

void OnLevelExitTrySpendLife::Dispose() {
    firstInputSubscription_.Reset();
    levelQuitSubscription_.Reset();
}

}  // namespace pev
