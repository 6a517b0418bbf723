/*
 * Binds one PopoverProvider per container, so that asking for the class or an interface it
 * implements gives the same object.
 */
#include "app/installers/ui/popover_provider_installer.h"

#include "platform/di/container.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

void PopoverProviderInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<PopoverProvider>().AsSingle();
}

}  // namespace pev
