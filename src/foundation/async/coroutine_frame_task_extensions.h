#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// Lets asynchronous code await an engine routine.
class CoroutineFrameTaskExtensions {
  public:
    // A frame task that completes in the frame in which `coroutine` has finished, watched by
    // a routine that runs on `behaviour`. No handle: a completed task. When `behaviour`
    // stops running routines first (it is disabled, deactivated or destroyed), the task ends
    // cancelled at the next main-thread drain, so that no awaiter is left hanging; a
    // behaviour that cannot start routines at all gives a cancelled task at once.
    static tasks::FrameTask<> ToFrameTask(const engine::Coroutine& coroutine,
                                          engine::Behaviour& behaviour);
};

}  // namespace pev
