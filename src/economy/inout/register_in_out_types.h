#pragma once

namespace pev {

// The reward flight's targets, items and haptics, and the map's installer of the level
// button target.
void RegisterInOutTypes();

}  // namespace pev
