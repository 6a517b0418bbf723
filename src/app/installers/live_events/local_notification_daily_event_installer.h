#pragma once

#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The daily event's notification, made at once with its content.
class LocalNotificationDailyEventInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationDailyEvent";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
