/*
 * Binds the carriers through which one part of the game leaves a value for another. Several
 * bindings share one carrier type, so a lookup needs both the type and the id to reach the right
 * slot. AsCached keeps one instance per binding, so carriers of the same type stay separate
 * objects.
 */
#include "app/installers/core/data_carriers_installer.h"

#include <cstdint>
#include <memory>

#include "boosters/pre_level/mp_power_up_data.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_data.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/container.h"

namespace pev {
namespace {

using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;
using Count = DataCarrier<std::int32_t>;
using Level = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;
using LevelEnd = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;
using ItemColors = DataCarrier<ItemDefaultColors>;

}  // namespace

void DataCarriersInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<Rewards>().WithId(DataCarrierIds::GameWinRewardsId).AsCached();
    Container.Bind<Rewards>().WithId(DataCarrierIds::CurrentInAppRewardsId).AsCached();
    Container.Bind<MenuPlayPowerUpsCarrier>().WithId(DataCarrierIds::MenuPlayPowerUpsId).AsCached();
    // The three Count carriers are the same C++ type, so a mixed-up id still compiles and gives
    // the reader another slot's number.
    Container.Bind<Count>().WithId(DataCarrierIds::ConceptPreviewIndexId).AsCached();
    // This carrier and the next hold shared pointers, so the object put in stays alive while the
    // carrier holds it.
    Container.Bind<Level>().WithId(DataCarrierIds::ScriptableLevelId).AsCached();
    Container.Bind<LevelEnd>().WithId(DataCarrierIds::LevelEndDataId).AsCached();
    Container.Bind<Rewards>().WithId(DataCarrierIds::LevelReachRewardsId).AsCached();
    Container.Bind<Count>().WithId(DataCarrierIds::GameWinBattlePassRewardId).AsCached();
    Container.Bind<Count>().WithId(DataCarrierIds::GameWinPiggyBankRewardId).AsCached();
    Container.Bind<ItemColors>().WithId(DataCarrierIds::ItemDefaultColorsId).AsCached();
}

}  // namespace pev
