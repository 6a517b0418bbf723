#pragma once

namespace pev {

// The lose chain's and play-on steps, and the stand-in bars' buttons.
void RegisterLoseTickTypes();

}  // namespace pev
