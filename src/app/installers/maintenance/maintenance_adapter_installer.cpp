/*
 * Binds the one-time save conversion. NonLazy runs its constructor, which reads the old play-on
 * file, during the container build; the values are applied later, in InitializeAsync.
 */
#include "app/installers/maintenance/maintenance_adapter_installer.h"

#include "app/installers/maintenance/maintenance_adapters.h"
#include "economy/life/life_controller.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/di/container.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

void MaintenanceAdapterInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MaintenanceAdapters>().AsSingle().NonLazy();
}

}  // namespace pev
