#pragma once

namespace pev {

// The level-end subsystem's engine and container types.
void RegisterLevelEndTypes();

}  // namespace pev
