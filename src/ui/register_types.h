#pragma once

namespace pev {

// Registers the UI subsystem's component, data-asset and struct types (called once from
// RegisterGameTypes).
void RegisterUiTypes();

}  // namespace pev
