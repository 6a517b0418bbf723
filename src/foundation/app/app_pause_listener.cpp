/*
 * Passes the engine's pause callback on as a signal carrying the flag; without a bus it just logs
 * an error.
 */
#include "foundation/app/app_pause_listener.h"

#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void AppPauseListener::OnApplicationPause(bool paused) {
    if (!_signalBus) {
        engine::Debug::LogError(kNoSignalBus, this);
        return;
    }
    _signalBus->Fire(SignalApplicationPause{paused});
}

}  // namespace pev
