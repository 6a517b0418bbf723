/*
 * Puts the holder bar and its helpers into the container through separate installers. The bar is a
 * ready object from the scene, while the bridge and the item registry are given no instance and
 * are created by the container.
 */
#include "gameplay/installers/holder_bar_installers.h"

#include "gameplay/board/item_holder.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace pev {

void PlatformControllerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<PlatformController>()
        .FromInstance(platformController)
        .AsSingle()
        .NonLazy();
}

void PlatformableControllerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<PlatformableController>().AsSingle().NonLazy();
}

void HolderInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ItemHolder>().AsSingle().NonLazy();
}

}  // namespace pev
