#pragma once

#include "platform/di/installer.h"
#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The daily reward for the whole app: the table, the rules and the saved calendar.
class DailyRewardInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The daily reward's reminder, made at once with its content.
class LocalNotificationDailyRewardInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationDailyReward";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
