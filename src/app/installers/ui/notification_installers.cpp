/*
 * Binds three notification services: the local notification center, the welcome back notification
 * and the remote registration. The first two are constructed by the container with arguments set
 * on their installers, while the third comes from a prefab. All are single objects created without
 * waiting for a consumer.
 */
#include "app/installers/ui/notification_installers.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/game_object.h"
#include "ui/notifications/remote_notification_registration.h"

namespace pev {

void NotificationCenterLocalInstaller::InstallBindings(di::Container& Container) {
    // CoreDataModel has to be bound before this runs; if it is missing, the regular center is
    // chosen. The choice is made once, so a later change of the test user state does not swap the
    // center.
    auto core = Container.TryResolve<CoreDataModel>();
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

void RemoteNotificationRegistrationInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<RemoteNotificationRegistration>()
        .FromMethod([prefab = remoteNotificationRegistration,
                     owner = engine::Ref<engine::GameObject>(gameObject())](
                        di::InjectionContext& context) -> RemoteNotificationRegistration* {
            // Instantiating through the container that is resolving lets the new object receive
            // its injected dependencies.
            auto* registration =
                di::ContainerExtensions::InstantiatePrefab<RemoteNotificationRegistration>(
                    context.Container(), prefab);
            // The parent is checked when the factory runs, not at installation. Passing false
            // keeps the prefab's local placement relative to its new parent.
            if (registration && owner)
                registration->transform()->SetParent(owner->transform(), false);
            return registration;
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
