#pragma once

#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The full-life notification, made at once with its content.
class LocalNotificationFullLifeInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationFullLife";
    void InstallBindings(di::Container& Container) override;
};

// The new-life notification, made at once with its content.
class LocalNotificationNewLifeInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationNewLife";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
