/*
 * Starts the spawner's task and yields a frame at a time until that task has completed.
 */
#include "ticks/start/tick_spawn_items.h"

namespace pev {

void TickSpawnItems::Construct(engine::Ref<GameItemSpawner> gameItemSpawner) {
    _gameItemSpawner = gameItemSpawner;
}

engine::Routine TickSpawnItems::Tick() {
    auto spawning = _gameItemSpawner->SpawnItems();
    while (!spawning.IsCompleted()) co_yield nullptr;
}

}  // namespace pev
