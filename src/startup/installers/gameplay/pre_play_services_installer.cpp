/*
 * Binds the local rewarded placement under its interfaces only, so consumers cannot resolve the
 * concrete type.
 */
#include "startup/installers/gameplay/pre_play_services_installer.h"

#include "platform/di/container.h"
#include "ticks/start/local_pre_play_services.h"

namespace pev {

void PrePlayServicesInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesTo<LocalRewardedAdPrePlay>().AsSingle();
}

}  // namespace pev
