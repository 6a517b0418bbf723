/*
 * Binds the daily event's reminder under its own type and its interfaces, handing the inherited
 * content reference straight to that one instance.
 */
#include "app/installers/live_events/local_notification_daily_event_installer.h"

#include "live_events/daily_event/notifications/local_notification_daily_event.h"
#include "platform/di/container.h"

namespace pev {

void LocalNotificationDailyEventInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationDailyEvent>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
