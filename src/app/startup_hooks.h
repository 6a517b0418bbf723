#pragma once

namespace pev::app {

// Registers the game's static start-up hooks with the engine; main runs the points.
void RegisterGameStartupHooks();

}  // namespace pev::app
