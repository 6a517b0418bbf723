#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tasks/task.h"

namespace pev::async {

// Standard tasks over engine routines, for asynchronous code that waits for a routine.
class CoroutineExtensions {
  public:
    // Ends once the routine of `coroutine` has finished, watched by a routine started on
    // `behaviour`; at once for an empty handle.
    static tasks::Task<> ToTask(const engine::Coroutine& coroutine, engine::Behaviour& behaviour);
    // Runs `routine` on `behaviour` as a nested routine and ends when it has run to its
    // end; at once for an empty body.
    static tasks::Task<> ToTask(engine::Routine routine, engine::Behaviour& behaviour);
    // Both: when `behaviour` stops running routines first, the task ends cancelled (posted
    // to the main context); a behaviour that cannot start routines is logged and gives a
    // cancelled task at once.
};

}  // namespace pev::async
