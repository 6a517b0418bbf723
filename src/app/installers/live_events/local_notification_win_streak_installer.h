#pragma once

#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The win streak's notification, made at once with its content.
class LocalNotificationWinStreakInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationWinStreak";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
