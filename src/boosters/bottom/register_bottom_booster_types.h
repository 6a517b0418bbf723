#pragma once

namespace pev {

// The bottom boosters' views, widget, settings and installer, for templates and scene data.
void RegisterBottomBoosterTypes();

}  // namespace pev
