/*
 * Binds the offers' tier rules and their saved model, which the shared idiom takes from its
 * provider; both are created with the container.
 */
#include "app/installers/offers/tier_system_project_installer.h"

#include "app/installers/binding_idioms.h"
#include "offers/tiers/tier_data_model.h"
#include "offers/tiers/tier_manager.h"
#include "platform/di/container.h"

namespace pev {

void TierSystemProjectInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<TierManager>().AsSingle().NonLazy();
    BindingIdioms::BindModelFromProvider<TierDataProvider, TierDataModel>(Container).NonLazy();
}

}  // namespace pev
