/*
 * Yields a single timed wait and ends once it is resumed.
 */
#include "gameplay/loop/tick_delay.h"

#include "foundation/routines/wait_for.h"

namespace pev {

engine::Routine TickDelay::Tick() {
    co_yield WaitFor::Seconds(delayInSeconds);
}

}  // namespace pev
