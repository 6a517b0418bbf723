#pragma once

#include "gameplay/loop/game_loop_type.h"

namespace pev {

// The four looper operations the level initializer starts a level with, so the start order
// can be driven and watched without a loop template.
class ILevelLoopStarter {
  public:
    virtual ~ILevelLoopStarter() = default;
    virtual void SetGameLoop(GameLoopType mode) = 0;
    virtual void BuildGameLoop() = 0;
    virtual void InitAllTicks() = 0;
    virtual void StartFirstTimeActions() = 0;
};

}  // namespace pev
