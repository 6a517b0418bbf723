#pragma once

namespace pev {

// The win chain's steps and the tap-to-skip button, for loop templates and popup views.
void RegisterWinTickTypes();

}  // namespace pev
