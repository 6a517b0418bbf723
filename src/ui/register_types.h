#pragma once

namespace pev {

// Registers the ui subsystem's component and data-asset types (once, before any asset
// loads; RegisterGameTypes calls it).
void RegisterUiTypes();

}  // namespace pev
