#pragma once

namespace pev {

// The bottom boosters' views, widget, settings and installer, for templates and scene data.
void RegisterBottomBoosterTypes();
// The bar's buttons, the bar and their installers.
void RegisterBottomBoosterUITypes();

}  // namespace pev
