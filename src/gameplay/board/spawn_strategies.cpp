/*
 * Two ways of filling the spawn points' queues; no item is created here, as that happens later in
 * SpawnPoint::SpawnItem. One spreads any level evenly with random leftovers, the other lays out a
 * fixed board.
 */
#include "gameplay/board/spawn_strategies.h"

#include "platform/engine/debug.h"

namespace pev {

void SpawnStrategyRandom::GiveGameItemsToSpawnPoints(const std::vector<LevelItem>& levelItems,
                                                     const std::vector<SpawnPoint*>& spawnPoints) {
    if (spawnPoints.empty()) {
        engine::Debug::LogError("SpawnStrategyRandom | There are no spawn points");
        return;
    }
    const auto m = static_cast<std::int32_t>(spawnPoints.size());
    for (const LevelItem& entry : levelItems) {
        // A negative count is treated as zero.
        const std::int32_t count = entry.itemCount > 0 ? entry.itemCount : 0;
        // Ten items on four points give a share of 2 and a remainder of 2.
        const std::int32_t share = count / m;
        const std::int32_t remainder = count - share * m;
        for (SpawnPoint* point : spawnPoints) {
            for (std::int32_t i = 0; i < share; ++i) point->AddItem(entry.item.Get());
        }
        for (std::int32_t i = 0; i < remainder; ++i) {
            // Each leftover is drawn separately, so one point can receive several.
            spawnPoints[static_cast<std::size_t>(_random.Next(m))]->AddItem(entry.item.Get());
        }
    }
}

void SpawnStrategyLevel1Tutorial::GiveGameItemsToSpawnPoints(
    const std::vector<LevelItem>& levelItems, const std::vector<SpawnPoint*>& spawnPoints) {
    _levelItems = levelItems;
    _spawnPoints = spawnPoints;
    // Too short a list queues nothing at all; entries beyond nine points or three kinds are
    // ignored.
    if (_spawnPoints.size() < kPointCount || _levelItems.size() < kKindCount) {
        engine::Debug::LogError(
            "SpawnStrategyLevel1Tutorial | The tutorial board needs nine spawn points and three "
            "item kinds");
        return;
    }
    // Kind k goes to points k, k + 3 and k + 6.
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        SpawnData data;
        // Only the first kind is kinematic.
        data.isKinematic = kind == 0;
        for (std::size_t point = kind; point < kPointCount; point += kKindCount) {
            _spawnPoints[point]->AddItem(_levelItems[kind].item.Get(), data);
        }
    }
}

}  // namespace pev
