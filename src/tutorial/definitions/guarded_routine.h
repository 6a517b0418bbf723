#pragma once

#include <exception>
#include <functional>

#include "platform/engine/routine.h"

namespace pev {

// Runs `body` to its end as a nested body of the routine that yields it, with every wait
// handed on to the routine runner unchanged, but a failure inside `body` (inside a body it
// nests, or inside a polled wait it yields) ends only `body`: it goes to `onFailure` and
// the yielding routine resumes as if `body` had ended. The runner itself would end the whole
// started routine. Stopping the outer routine stops `body` with it.
engine::Routine GuardedRoutine(engine::Routine body,
                               std::function<void(std::exception_ptr)> onFailure);

}  // namespace pev
