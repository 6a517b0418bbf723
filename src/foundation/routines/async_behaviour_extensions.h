#pragma once

#include "platform/engine/behaviour.h"
#include "platform/tasks/task.h"

namespace pev::async {

// Frame waits as standard tasks, counted by a routine on a behaviour.
class BehaviourExtensions {
  public:
    // Ends after `frames` frames: on the third frame after the call for 3; already ended
    // when it returns for 0 or less. If `behaviour` stops running routines first, the task
    // ends cancelled; a behaviour that cannot start routines is logged and gives a
    // cancelled task.
    static tasks::Task<> DelayFrame(engine::Behaviour& behaviour, int frames);
};

}  // namespace pev::async
