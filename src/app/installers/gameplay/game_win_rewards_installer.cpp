/*
 * Binds one ConsumableData under the game-win rewards id; a request must give that id as well as
 * the type.
 */
#include "app/installers/gameplay/game_win_rewards_installer.h"

#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/di/container.h"

namespace pev {

void GameWinRewardsInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ConsumableData>().WithId(DataCarrierIds::GameWinRewardsId).AsSingle();
}

}  // namespace pev
