/*
 * Turns the tap-to-skip signal into a flag that readers can poll. Construct subscribes and
 * OnDestroy ends the subscription, which is needed because the callback captures a bare "this".
 */
#include "gameplay/level/vared3a_gameplay_data_controller.h"

#include <stdexcept>
#include <utility>

#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void Vared3AGameplayDataController::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    // Dropped before the null check, so a second Construct never leaves a subscription to the
    // former bus.
    tapToSkipSubscription_.Reset();
    if (_signalBus) {
        tapToSkipSubscription_ =
            _signalBus->Subscribe<PevSignalTapToSkipActivated>([this] { OnTapToSkipActivated(); });
    }
}

void Vared3AGameplayDataController::OnTapToSkipActivated() {
    _isTapToSkipActive = true;
}

bool Vared3AGameplayDataController::CanUseBooster() const {
    throw std::logic_error("Vared3AGameplayDataController.CanUseBooster is not implemented");
}

void Vared3AGameplayDataController::OnDestroy() {
    tapToSkipSubscription_.Reset();
}

}  // namespace pev
