#pragma once

namespace pev {

// The power-up, tutorial and control steps of a level's start.
void RegisterStartPowerUpTickTypes();

}  // namespace pev
