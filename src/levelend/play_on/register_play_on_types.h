#pragma once

namespace pev {

// The play-on controller, prices, rewarded play-on and their installers.
void RegisterPlayOnTypes();

}  // namespace pev
