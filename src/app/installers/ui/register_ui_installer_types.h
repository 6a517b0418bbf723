#pragma once

namespace pev {

// The installers of the ui services (composition root: they name ui types).
void RegisterUiInstallerTypes();

}  // namespace pev
