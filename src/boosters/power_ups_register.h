#pragma once

namespace pev {

// The rocket, the hourglass and the pre-level power-ups.
void RegisterPowerUpTypes();

}  // namespace pev
