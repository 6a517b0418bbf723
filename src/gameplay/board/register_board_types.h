#pragma once

namespace pev {

// The items, the holder bar and their tuning assets and installers.
void RegisterBoardTypes();

}  // namespace pev
