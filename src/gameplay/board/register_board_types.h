#pragma once

namespace pev {

// The board's components: cameras, play area, input, spawner and their installers.
void RegisterBoardTypes();

}  // namespace pev
