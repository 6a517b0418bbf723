#pragma once

#include "platform/tasks/cancellation_token.h"

namespace pev {

// A token that is cancelled once `seconds` of unscaled frame time have passed (so a paused
// game, at time scale 0, still ends the wait, and a manual clock drives it), or when the
// frame loop ends before that: a wait bounded by it never outlives the loop.
tasks::CancellationToken UnscaledTimeoutToken(double seconds);

}  // namespace pev
