#pragma once

namespace pev {

// The board: cameras, play area, input, spawner, items, the holder bar, their settings and
// installers.
void RegisterBoardTypes();

}  // namespace pev
