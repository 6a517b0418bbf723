#pragma once

#include <vector>

#include "gameplay/board/spawn_point.h"
#include "gameplay/level/level_item.h"
#include "platform/base/random.h"

namespace pev {

// Hands the level's items out to the spawn points' queues.
class SpawnStrategyBase {
  public:
    virtual ~SpawnStrategyBase() = default;
    virtual void GiveGameItemsToSpawnPoints(const std::vector<LevelItem>& levelItems,
                                            const std::vector<SpawnPoint*>& spawnPoints) = 0;
};

// Every point gets the same share of each kind; the remainder goes to points drawn at random.
class SpawnStrategyRandom : public SpawnStrategyBase {
  public:
    explicit SpawnStrategyRandom(RandomGenerator& random) : _random(random) {}
    void GiveGameItemsToSpawnPoints(const std::vector<LevelItem>& levelItems,
                                    const std::vector<SpawnPoint*>& spawnPoints) override;

  private:
    RandomGenerator& _random;
};

// The first level's tutorial board: three of each of the first three kinds on nine points, in a
// fixed pattern, the first kind held in place.
class SpawnStrategyLevel1Tutorial : public SpawnStrategyBase {
  public:
    static constexpr std::size_t kPointCount = 9;
    static constexpr std::size_t kKindCount = 3;

    void GiveGameItemsToSpawnPoints(const std::vector<LevelItem>& levelItems,
                                    const std::vector<SpawnPoint*>& spawnPoints) override;

  private:
    std::vector<LevelItem> _levelItems;
    std::vector<SpawnPoint*> _spawnPoints;
};

}  // namespace pev
