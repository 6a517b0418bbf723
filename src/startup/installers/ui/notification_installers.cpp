/*
 * Binds the notification centre and the welcome-back notification, both created without waiting
 * for a request.
 */
#include "startup/installers/ui/notification_installers.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"

namespace pev {

void NotificationCenterLocalInstaller::InstallBindings(di::Container& Container) {
    auto core = Container.TryResolve<CoreDataModel>();
    // The choice is made once, during installation: a missing core model counts as an ordinary
    // user, and a later change of the flag does not swap the centre.
    if (core && core->IsTestUser())
        Container.BindInterfacesAndSelfTo<NotificationCenterLocalDebug>()
            .AsSingle()
            .NonLazy()
            .WithArguments(projectName);
    else
        Container.BindInterfacesAndSelfTo<NotificationCenterLocal>()
            .AsSingle()
            .NonLazy()
            .WithArguments(projectName);
}

void LocalNotificationWelcomeBackInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationWelcomeBack>()
        .AsSingle()
        .NonLazy()
        .WithArguments(multipleNotificationModelList);
}

}  // namespace pev
