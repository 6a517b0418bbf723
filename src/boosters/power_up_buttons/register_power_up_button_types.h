#pragma once

namespace pev {

// The level-play popup's power-up buttons: machine, descriptors, counters and listeners.
void RegisterPowerUpButtonTypes();

}  // namespace pev
