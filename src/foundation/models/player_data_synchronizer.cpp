/*
 * Brings one balance model up to another, either through CopyInto or for the energy item alone.
 */
#include "foundation/models/player_data_synchronizer.h"

#include "foundation/player_data/consumable_names.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

void PlayerDataSynchronizer::Synchronize(PlayerData& target, const PlayerData& source) const {
    source.CopyInto(target);
}

tasks::Task<> PlayerDataSynchronizer::SynchronizeLifeAsTask(PlayerData& target,
                                                            const PlayerData& source) const {
    const auto from = source.ConsumableData().Item(ConsumableNames::Energy);
    const auto to = target.ConsumableData().Item(ConsumableNames::Energy);
    // When either side lacks the item, nothing is copied. The work is done before the function
    // returns, so the task is already complete.
    if (from && to) {
        to->SetAmount(from->Amount());
        to->SetLastConsumeTime(from->LastConsumeTime());
    }
    return tasks::CompletedTask();
}

}  // namespace pev
