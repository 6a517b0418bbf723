#pragma once

namespace pev {

// The lose chain's and play-on steps, and the retry popup's goal row.
void RegisterLoseTickTypes();

}  // namespace pev
