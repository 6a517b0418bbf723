/*
 * Forwards the engine's pause callback to the signal bus; without an injected bus it logs an error
 * instead.
 */
#include "foundation/lifecycle/app_pause_listener.h"

#include "foundation/lifecycle/signal_application_pause.h"
#include "platform/engine/debug.h"

namespace pev {

void AppPauseListener::OnApplicationPause(bool paused) {
    if (!_signalBus) {
        engine::Debug::LogError(kNoSignalBus, this);
        return;
    }
    _signalBus->Fire(SignalApplicationPause{paused});
}

}  // namespace pev
