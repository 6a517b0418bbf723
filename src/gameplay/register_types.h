#pragma once

namespace pev {

// Registers the gameplay folder's component, data-asset, struct and enum types with the engine
// and the container. Called from RegisterGameTypes only; safe to call again (a registration
// replaces the earlier one).
void RegisterGameplayTypes();

}  // namespace pev
