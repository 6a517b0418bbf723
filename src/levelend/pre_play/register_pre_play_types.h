#pragma once

namespace pev {

// The pre-play rewarded bar and its watch button.
void RegisterPrePlayTypes();

}  // namespace pev
