#pragma once

#include <cstdint>

namespace pev {

// The base level-end record: what the win and lose chains fill and the level-end features
// read. Fields nothing in this game writes stay 0, and 0 is what their readers send.
struct LevelEndData {
    virtual ~LevelEndData() = default;

    std::int32_t totalMoveCount = 0;
    // Sent with the game-win signal.
    std::int32_t remainingMove = 0;
    std::int32_t playAttempt = 0;
    // Crown streak stage before this level's result, and after a win.
    std::int32_t previousCrownStage = 0;
    std::int32_t newCrownStage = 0;
    std::int32_t level = 0;
    // The level asset's VersionNumber.
    std::int32_t revisionNumber = 0;
    // The piggy-bank reward step multiplies it.
    std::int32_t coinFromGameWin = 0;
    std::int32_t subLevel = 0;
};

}  // namespace pev
