/*
 * Registers the eight common steps with the injection registry, pairing each type with a string
 * equal to its class name. A new common step needs a line here besides its class, and renaming one
 * means keeping both in step.
 */
#include "ticks/common/register_common_ticks.h"

#include "platform/di/injectable_registry.h"
#include "ticks/common/common_ticks.h"

namespace pev {

void RegisterCommonTickTypes() {
    di::RegisterComponent<TickStopTimer>("TickStopTimer");
    di::RegisterComponent<TickDisableInput>("TickDisableInput");
    di::RegisterComponent<TickCloseAllPopups>("TickCloseAllPopups");
    di::RegisterComponent<TickCloseAllUI>("TickCloseAllUI");
    di::RegisterComponent<TickResetMenuPlayPowerUpSpawn>("TickResetMenuPlayPowerUpSpawn");
    di::RegisterComponent<TickFireContinueGameplayEvent>("TickFireContinueGameplayEvent");
    di::RegisterComponent<TickTriggerDataSynchronizeEvent>("TickTriggerDataSynchronizeEvent");
    di::RegisterComponent<TickUnloadUnusedAssets>("TickUnloadUnusedAssets");
}

}  // namespace pev
