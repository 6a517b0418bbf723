#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tasks/task.h"

namespace pev {

// The older routine adapter: a routine's end as a task of true.
class CoroutineExtensions {
  public:
    // Ends with true once the routine of `coroutine` has finished, watched by a routine on
    // `behaviour`. An empty handle is not checked for: the watcher then waits one frame.
    // Stopped or unstartable watchers end the task cancelled, as the newer adapters do.
    static tasks::Task<bool> AsTask(const engine::Coroutine& coroutine,
                                    engine::Behaviour& behaviour);
};

}  // namespace pev
