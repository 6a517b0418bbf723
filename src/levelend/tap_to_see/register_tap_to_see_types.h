#pragma once

namespace pev {

// The tap-to-see button of the play-on bars and the board mask it drives.
void RegisterTapToSeeTypes();

}  // namespace pev
