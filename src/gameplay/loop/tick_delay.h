#pragma once

#include "gameplay/loop/tick_base.h"

namespace pev {

// Pauses its chain for `delayInSeconds` of game time; zero or less resumes next frame.
class TickDelay : public TickBase {
  public:
    float delayInSeconds = 0.0f;

    engine::Routine Tick() override;
};

}  // namespace pev
