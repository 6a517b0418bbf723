#pragma once

#include "gameplay/loop/tick_base.h"

namespace pev {

// A step without behaviour: Tick() throws, so a pass that reaches it ends there. No list
// may rely on it.
class TickCheckTimeEnd : public TickBase {
  public:
    static constexpr const char* kNotImplemented = "TickCheckTimeEnd has no behaviour";

    engine::Routine Tick() override;
};

}  // namespace pev
