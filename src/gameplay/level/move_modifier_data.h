#pragma once

#include <cstdint>
#include <utility>

#include "gameplay/level/level_move_modifier_data.h"

namespace pev {

// The moves of a level after its modifier; the carrier "MoveModifierData" would hold it, and
// nothing in this game fills that carrier.
struct MoveModifierData {
    MoveModifierData() = default;
    MoveModifierData(std::int32_t totalMove, std::int32_t calculatedMove,
                     LevelMoveModifierData levelMoveModifier)
        : TotalMove(totalMove),
          CalculatedMove(calculatedMove),
          LevelMoveModifier(std::move(levelMoveModifier)) {}

    std::int32_t TotalMove = 0;
    std::int32_t CalculatedMove = 0;
    LevelMoveModifierData LevelMoveModifier;
};

}  // namespace pev
