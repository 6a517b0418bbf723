#pragma once

namespace pev {

// Registers every game type that templates, data assets or the container create, folder by
// folder in the subsystems' order. The game calls it once at start-up, after the engine's own
// types and before any asset loads; the game's test programs call it before their tests, so
// they see the same types. A new subsystem folder with types adds its RegisterTypes here.
void RegisterGameTypes();

}  // namespace pev
