/*
 * Carries one booster use from selection to completion over the signal bus. Select announces the
 * booster, requests the spend, reads its outcome and starts the job, whose callback clears the
 * running flag and signals completion.
 */
#include "boosters/bottom/bottom_booster_controller.h"

#include <cstdint>

#include "boosters/bottom/bottom_booster_job.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void BottomBoosterController::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                        di::Optional<IGPBoosterSpendResult> spendResult) {
    _signalBus = std::move(signalBus);
    _spendResult = spendResult.Get();
}

void BottomBoosterController::Select() {
    if (_isRunning) return;
    _isRunning = true;
    const std::string name = ToString(BoosterType());
    _signalBus->Fire(PevSignalBoosterSelected{static_cast<std::int32_t>(BoosterType())});
    _signalBus->Fire(PevSignalGPBoosterTryDecrement{name});
    // Read straight after the signal, so a spend recorded any later counts as unspent, as does a
    // missing result holder.
    const bool spent = _spendResult && _spendResult->TakeLastSpend(name).value_or(false);
    if (!spent || !_bottomBoosterJob) {
        _isRunning = false;
        _signalBus->Fire(PevSignalBoosterUsageAborted{});
        return;
    }
    _bottomBoosterJob->DoJob([this] { OnJobDone(); });
}

void BottomBoosterController::OnJobDone() {
    // Cleared before completion is signalled, so a listener can call Select again at once.
    _isRunning = false;
    FinishUsage();
}

void BottomBoosterController::FinishUsage() {
    _signalBus->Fire(PevSignalBoosterUsageCompleted{});
}

}  // namespace pev
