#pragma once

#include <cstdint>

namespace pev {

// Move and coin bookkeeping of the common gameplay package. The game creates none; it uses
// only the process-wide PlayAttempt (cleared by the pre-win screen, reported by the ad
// analytics as "LevelPlayAttempt" plus one).
struct GameplayDataModel {
    GameplayDataModel() = default;
    explicit GameplayDataModel(std::int32_t maxMoveCount) : MaxMoveCount(maxMoveCount) {}

    std::int32_t MaxGameFailCount = 3;
    std::int32_t MaxMoveCount = 0;
    std::int32_t RemainingMoveCount = 0;
    std::int32_t CoinWon = 0;
    std::int32_t RemainingMoveCache = 0;
    float GameplayTime = 0.0f;
    bool TapToSkipActive = false;

    // Attempt counter of the current level; main thread only.
    static inline std::int32_t PlayAttempt = 0;
};

}  // namespace pev
