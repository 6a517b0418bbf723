#pragma once

namespace pev {

// The goal views and the goal manager's installer.
void RegisterGoalTypes();

}  // namespace pev
