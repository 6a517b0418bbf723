#pragma once

namespace pev {

// The win screen's multiplier bar, reveal steps and buttons.
void RegisterWinScreenTypes();

}  // namespace pev
