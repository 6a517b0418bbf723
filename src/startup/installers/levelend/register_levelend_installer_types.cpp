/*
 * Registers the level-end installers, and the maintenance adapter installer with them, under the
 * names by which components are looked up.
 */
#include "startup/installers/levelend/register_levelend_installer_types.h"

#include "platform/di/injectable_registry.h"
#include "startup/installers/levelend/hard_levels_installer.h"
#include "startup/installers/levelend/level_result_installer.h"
#include "startup/installers/levelend/play_on_common_installer.h"
#include "startup/installers/maintenance/maintenance_adapter_installer.h"

namespace pev {

void RegisterLevelEndInstallerTypes() {
    di::RegisterComponent<PlayOnCommonInstaller>("PlayOnCommonInstaller");
    di::RegisterComponent<LevelResultInstaller>("LevelResultInstaller");
    di::RegisterComponent<MaintenanceAdapterInstaller>("MaintenanceAdapterInstaller");
    // Field ties the name "_hardLevelSO" to the member, so the data can fill it. Renaming the
    // string breaks that link even though the code still compiles.
    di::RegisterComponent<HardLevelsInstaller>("HardLevelsInstaller")
        .Field("_hardLevelSO", &HardLevelsInstaller::_hardLevelSO);
}

}  // namespace pev
