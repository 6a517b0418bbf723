#pragma once

#include <string>

#include "platform/engine/routine.h"

namespace pev {

// One step of a level chain, as the looper's runners see it.
class ITick {
  public:
    virtual ~ITick() = default;
    // Whether the chain waits for this tick's routine to end before it starts the next tick.
    virtual bool willWait() const = 0;
    // A fresh routine on every call: a loop-list tick runs once per loop pass.
    virtual engine::Routine Tick() = 0;
    virtual std::string DebugInfo() = 0;
    // One-time preparation at level start (loop and first-time lists only).
    virtual void InitTick() = 0;
};

// The text form of a tick in log lines: its object's name and its type.
std::string TickText(const ITick* tick);

}  // namespace pev
