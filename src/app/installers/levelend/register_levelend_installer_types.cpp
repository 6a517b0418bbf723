/*
 * Ties four installer classes to the string names they are registered under. HardLevelsInstaller
 * also exposes a field by name, while the other three are registered by type name alone.
 */
#include "app/installers/levelend/register_levelend_installer_types.h"

#include "app/installers/levelend/hard_levels_installer.h"
#include "app/installers/levelend/level_result_installer.h"
#include "app/installers/levelend/play_on_common_installer.h"
#include "app/installers/maintenance/maintenance_adapter_installer.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterLevelEndInstallerTypes() {
    di::RegisterComponent<PlayOnCommonInstaller>("PlayOnCommonInstaller");
    di::RegisterComponent<LevelResultInstaller>("LevelResultInstaller");
    di::RegisterComponent<MaintenanceAdapterInstaller>("MaintenanceAdapterInstaller");
    // The string key is separate from the member pointer, so renaming the C++ member does not
    // change the name the field is found under.
    di::RegisterComponent<HardLevelsInstaller>("HardLevelsInstaller")
        .Field("_hardLevelSO", &HardLevelsInstaller::_hardLevelSO);
}

}  // namespace pev
