#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace pev {

// The plain common base of the game's components.
class PevBehaviour : public engine::Behaviour {
  public:
    // Editor aid only: the built game lists no scenes.
    std::vector<std::string> Scenes() const { return {}; }
};

}  // namespace pev
