#pragma once

namespace pev {

// The level popups', screens' and decoration screens' views and the room list they read.
void RegisterLevelViewTypes();

}  // namespace pev
