#pragma once

#include <string>

#include "gameplay/loop/i_tick.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The base of every tick component: waits by default, has no debug text and nothing to
// prepare.
class TickBase : public engine::Behaviour, public ITick {
  public:
    bool willWait() const override { return true; }
    std::string DebugInfo() override { return ""; }
    void InitTick() override {}
    engine::Routine Tick() override = 0;
};

}  // namespace pev
