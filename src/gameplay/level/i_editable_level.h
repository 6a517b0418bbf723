#pragma once

#include <cstdint>

#include "gameplay/level/i_level.h"

namespace pev {

// A level asset whose number and revision can be set in code (editor tools; the game itself
// never calls it).
class IEditableLevel : public ILevel {
  public:
    virtual void LoadData(std::int32_t levelNumber, std::int32_t versionNumber) = 0;
};

}  // namespace pev
