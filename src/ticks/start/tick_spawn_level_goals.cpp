/*
 * Asks the injected goal manager to create the level's goal counters, then ends without yielding.
 */
#include "ticks/start/tick_spawn_level_goals.h"

#include <utility>

namespace pev {

void TickSpawnLevelGoals::Construct(std::shared_ptr<GoalManager> goalManager) {
    _goalManager = std::move(goalManager);
}

engine::Routine TickSpawnLevelGoals::Tick() {
    _goalManager->SpawnLevelGoals();
    co_return;
}

}  // namespace pev
