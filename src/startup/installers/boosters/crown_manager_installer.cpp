#include "startup/installers/boosters/crown_manager_installer.h"

#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "platform/di/container.h"

namespace pev {

void CrownManagerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<CrownDataProvider>().AsSingle().NonLazy();
    Container.Bind<CrownDataModel>()
        .FromResolveGetter<CrownDataProvider>(&CrownDataProvider::Model)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
