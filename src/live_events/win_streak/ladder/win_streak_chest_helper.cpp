/*
 * Picks the chest template for a ladder step. InitChestList draws the pool indices up front, and
 * GetChestObject then chooses between the final chest, the fixed list and the drawn pool entry. A
 * step that cannot be served is logged and gets null, so callers must accept a missing chest.
 */
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"

#include "platform/base/composite_format.h"
#include "platform/base/random.h"
#include "platform/engine/debug.h"

namespace pev {

void WinStreakChestHelper::InitChestList(int count) {
    // A new generator for every call restarts the sequence, so a repeated call with the same pool
    // gives the same draws.
    RandomGenerator generator(kSeed);
    availableIndices = {};
    const int poolSize = static_cast<int>(randomWinStreakChestList.size());
    // Indices are drawn for the fixed steps too, so that the list can be read directly by step
    // index; with a count of 6, the entries 0 to 2 are passed over.
    for (int i = 0; i < count; ++i) availableIndices.push_back(generator.Next(0, poolSize));
}

const engine::ObjectTemplate* WinStreakChestHelper::GetChestObject(int stepIndex,
                                                                   bool isFinalStep) const {
    // Tested first, so a ladder whose top lies within the first three steps still shows the final
    // chest there.
    if (isFinalStep) {
        if (!finalChest) engine::Debug::LogError(kNoFinalChest);
        return finalChest.Get();
    }
    if (stepIndex >= kFixedSteps) return GetRandomChestObject(stepIndex);
    if (stepIndex < 0 || stepIndex >= static_cast<int>(firstPartWinStreakChestList.size()) ||
        !firstPartWinStreakChestList[static_cast<std::size_t>(stepIndex)]) {
        engine::Debug::LogError(
            Format(kNoFixedChest, stepIndex, firstPartWinStreakChestList.size()));
        return nullptr;
    }
    return firstPartWinStreakChestList[static_cast<std::size_t>(stepIndex)].Get();
}

const engine::ObjectTemplate* WinStreakChestHelper::GetRandomChestObject(int stepIndex) const {
    const std::size_t pool = randomWinStreakChestList.size();
    // The tests must keep this order, as each one guards the indexing in the next. The stored
    // index is checked against the current pool, which may have changed since the draw.
    if (stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= availableIndices.size() ||
        availableIndices[static_cast<std::size_t>(stepIndex)] < 0 ||
        static_cast<std::size_t>(availableIndices[static_cast<std::size_t>(stepIndex)]) >= pool ||
        !randomWinStreakChestList[static_cast<std::size_t>(
            availableIndices[static_cast<std::size_t>(stepIndex)])]) {
        engine::Debug::LogError(Format(kNoPoolChest, stepIndex, pool));
        return nullptr;
    }
    return randomWinStreakChestList[static_cast<std::size_t>(
                                        availableIndices[static_cast<std::size_t>(stepIndex)])]
        .Get();
}

}  // namespace pev
