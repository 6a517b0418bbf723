#pragma once

namespace pev {

// The game-server back end's types that data documents create.
void RegisterBackendTypes();

}  // namespace pev
