/*
 * Binds the two life notifications in the same way, each as one instance reachable by its own type
 * and its interfaces.
 */
#include "app/installers/economy/life_notification_installers.h"

#include "economy/life/life_controller.h"
#include "economy/notifications/local_notification_abstract_life_base.h"
#include "platform/di/container.h"

namespace pev {

// The content comes from a field inherited from the base installer and is passed as an explicit
// argument.
void LocalNotificationFullLifeInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationFullLife>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

void LocalNotificationNewLifeInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationNewLife>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
