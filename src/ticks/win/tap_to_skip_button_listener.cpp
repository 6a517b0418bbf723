/*
 * Turns a tap on the full-screen button into the signal that makes TickShowTapToSkip close its
 * screen and mark the skip.
 */
#include "ticks/win/tap_to_skip_button_listener.h"

#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void TapToSkipButtonListener::OnClickListener() {
    if (!_signalBus) {
        engine::Debug::LogError("TapToSkipButtonListener | no signal bus to ask for the skip");
        return;
    }
    _signalBus->Fire<PevSignalTapToSkipActivated>();
}

}  // namespace pev
