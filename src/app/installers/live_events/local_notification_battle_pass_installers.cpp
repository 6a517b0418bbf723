/*
 * Binds the three battle pass reminders through one template. Each installer picks the
 * notification type and passes on the content reference it inherits.
 */
#include "app/installers/live_events/local_notification_battle_pass_installers.h"

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/notifications/local_notification_battle_pass.h"
#include "platform/di/container.h"

namespace pev {
namespace {

// The content travels as a constructor argument of this one binding and is not bound in the
// container itself. Three installers can therefore pass different contents of the same type
// without their bindings competing for it.
template <class Notification>
void BindNotification(di::Container& container,
                      const engine::Ref<LocalNotificationContentBaseSo>& content) {
    container.BindInterfacesAndSelfTo<Notification>().AsSingle().NonLazy().WithArguments(content);
}

}  // namespace

void LocalNotificationBattlePassFinishInstaller::InstallBindings(di::Container& Container) {
    BindNotification<LocalNotificationBattlePassFinish>(Container, localNotificationContentBaseSo);
}

void LocalNotificationBattlePassStartInstaller::InstallBindings(di::Container& Container) {
    BindNotification<LocalNotificationBattlePassStart>(Container, localNotificationContentBaseSo);
}

void LocalNotificationBattlePassUnclaimedInstaller::InstallBindings(di::Container& Container) {
    BindNotification<LocalNotificationBattlePassUnclaimed>(Container,
                                                           localNotificationContentBaseSo);
}

}  // namespace pev
