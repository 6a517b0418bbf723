#pragma once

#include "foundation/models/player_data.h"
#include "platform/tasks/task.h"

namespace pev {

// Copies the persisted balances into the display copy "UIPlayerData". Stateless.
class PlayerDataSynchronizer {
  public:
    // source.CopyInto(target): the target raises one OnChanged.
    void Synchronize(PlayerData& target, const PlayerData& source) const;
    // Copies the lives' amount and last-consume stamp by direct writes, raising no event, so
    // that lives spent in a level show on the map. Does nothing when either side has no
    // lives item. The task has ended when it is returned.
    tasks::Task<> SynchronizeLifeAsTask(PlayerData& target, const PlayerData& source) const;
};

}  // namespace pev
