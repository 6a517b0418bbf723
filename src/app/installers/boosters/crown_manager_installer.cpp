/*
 * Binds the crown manager together with its gift names, and the saved crown model, which is loaded
 * eagerly through its provider.
 */
#include "app/installers/boosters/crown_manager_installer.h"

#include <string>
#include <vector>

#include "app/installers/binding_idioms.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"

namespace pev {

void CrownManagerInstaller::InstallBindings(di::Container& Container) {
    // The names are copied out of the asset, which itself stays unchanged. An unset reference
    // leaves the list empty, and the manager is bound all the same.
    std::vector<std::string> gifts;
    if (preGamePlayObjects) gifts = preGamePlayObjects->ObjectList;
    Container.BindInterfacesAndSelfTo<CrownManager>().AsSingle().WithArguments(std::move(gifts));
    BindingIdioms::BindModelFromProvider<CrownDataProvider, CrownDataModel>(Container).NonLazy();
}

}  // namespace pev
