/*
 * Declares three installers that differ in the reminder they bind and in the path of their default
 * content.
 */
#pragma once

#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The battle pass's three reminders, each made at once with its content.
class LocalNotificationBattlePassFinishInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent =
        "notifications/LocalNotificationBattlePassFinish";
    void InstallBindings(di::Container& Container) override;
};

// Each class has its own kDefaultContent. A static constant is not virtual, so it has to be read
// through the concrete class; code holding only a base reference cannot reach the right path that
// way.
class LocalNotificationBattlePassStartInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationBattlePassStart";
    void InstallBindings(di::Container& Container) override;
};

class LocalNotificationBattlePassUnclaimedInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent =
        "notifications/LocalNotificationBattlePassUnclaimed";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
