/*
 * Binds the win streak's reminder as one instance, reachable by its own type and its interfaces.
 * The inherited content reference goes to it as an argument, so the container needs no separate
 * binding for it.
 */
#include "app/installers/live_events/local_notification_win_streak_installer.h"

#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/notifications/local_notification_win_streak.h"
#include "platform/di/container.h"

namespace pev {

void LocalNotificationWinStreakInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationWinStreak>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
