#pragma once

#include "platform/engine/routine.h"

namespace pev {

// The pre-level power-ups chosen in the level-play popup, as the level start sees them. The
// boosters subsystem implements it.
class IMenuPlayBoosterController {
  public:
    virtual ~IMenuPlayBoosterController() = default;

    // When the "MenuPlayPowerUps" carrier holds chosen power-ups: shows their intro in the
    // level's UI holder and ends with its opening animation; ends at once when none were chosen.
    virtual engine::Routine CreateMenuPlayUI() = 0;
    // Clears the carried choice.
    virtual void ResetData() = 0;
};

}  // namespace pev
