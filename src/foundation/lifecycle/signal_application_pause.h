#pragma once

namespace pev {

// The application was paused (true) or resumed (false). Declared here, below the signal
// catalogue, because the foundation's pause listener fires it.
struct SignalApplicationPause {
    bool PauseStatus = false;
};

}  // namespace pev
