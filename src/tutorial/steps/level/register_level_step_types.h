#pragma once

namespace pev {

// The level tutorials' board, top-bar and booster-bar steps, each under its class name.
void RegisterLevelTutorialStepTypes();

}  // namespace pev
