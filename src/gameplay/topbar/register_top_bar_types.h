#pragma once

namespace pev {

// The level's top bar, its hourglass, the pause popup's view and the tutorial continue
// button, with the top bar's installer.
void RegisterTopBarTypes();

}  // namespace pev
