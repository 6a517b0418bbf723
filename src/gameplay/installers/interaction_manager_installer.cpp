/*
 * Binds the scene's own interaction manager rather than a new one, so class and interface lookups
 * share its state.
 */
#include "gameplay/installers/interaction_manager_installer.h"

#include "platform/di/container.h"

namespace pev {

void InteractionManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<InteractionManager>()
        .FromInstance(interactionManager)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
