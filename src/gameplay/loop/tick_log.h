#pragma once

#include <string>

#include "gameplay/loop/tick_base.h"

namespace pev {

// Logs its text and ends at once.
class TickLog : public TickBase {
  public:
    std::string log;

    engine::Routine Tick() override;
};

}  // namespace pev
