/*
 * Binds the crown manager with its gift list, and the crown data model through its provider.
 */
#include "startup/installers/boosters/crown_manager_installer.h"

#include <string>
#include <vector>

#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"
#include "startup/installers/binding_idioms.h"

namespace pev {

void CrownManagerInstaller::InstallBindings(di::Container& Container) {
    std::vector<std::string> gifts;
    // The list is copied out of preGamePlayObjects, so moving it into the binding leaves the
    // source intact. With no object assigned, the manager gets an empty list.
    if (preGamePlayObjects) gifts = preGamePlayObjects->ObjectList;
    Container.BindInterfacesAndSelfTo<CrownManager>().AsSingle().WithArguments(std::move(gifts));
    BindingIdioms::BindModelFromProvider<CrownDataProvider, CrownDataModel>(Container).NonLazy();
}

}  // namespace pev
