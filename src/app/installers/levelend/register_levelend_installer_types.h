#pragma once

namespace pev {

// Registers the installers of the level-end models and of the old-save conversion. Called
// from RegisterCompositionTypes only; safe to call again.
void RegisterLevelEndInstallerTypes();

}  // namespace pev
