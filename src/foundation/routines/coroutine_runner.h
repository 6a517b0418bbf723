#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace pev {

// The one long-lived behaviour on which services that are not behaviours themselves (the
// popup manager, feature handlers) start their routines. Its routines live as long as its
// object.
class CoroutineRunner : public engine::Behaviour {
  public:
    static constexpr const char* kStartFailed = "Coroutine Start Exception ";

    // Starts the routine here and returns its handle. A routine that cannot be started (the
    // runner's object is inactive, the runner disabled) is logged at info level as
    // kStartFailed followed by the failure's text, and yields an empty handle. A failure
    // inside the routine after its start is the engine's to log.
    engine::Coroutine TryStartCoroutine(engine::Routine routine);
};

}  // namespace pev
