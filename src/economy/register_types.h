#pragma once

namespace pev {

// Registers the economy folder's component and data-asset types with the engine and the
// container. Called from RegisterGameTypes only; safe to call again.
void RegisterEconomyTypes();

}  // namespace pev
