#pragma once

#include "platform/engine/math/vector3.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// The rocket attack, as the level start and the crown streak call it. The boosters subsystem
// implements it.
class IRocketController {
  public:
    virtual ~IRocketController() = default;

    // Picks `createCount` random board items (no rockets when fewer are available), marks them
    // as about to be hit, then launches one rocket from `position` at each, waiting
    // `spawnWaitMilliSeconds` between launches; completes after the last launch.
    virtual tasks::FrameTask<> CreateRockets(int createCount, engine::Vector3 position,
                                             int spawnWaitMilliSeconds) = 0;
};

}  // namespace pev
