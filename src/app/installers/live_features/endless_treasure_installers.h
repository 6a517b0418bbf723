#pragma once

#include "platform/di/installer.h"
#include "ui/notifications/single_local_notification_installer.h"

namespace pev {

// The treasure's progress model (from its provider) and the data controller, made at once.
class EndlessTreasureInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The treasure's schedule under "EndlessTreasureLiveEventProvider" (started and not awaited,
// so the boot's bundle downloads do not take it) and the live event read from it.
class EndlessTreasureLiveEventInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
    void InstallEndlessTreasureBinds(di::Container& Container);
};

// The treasure's run-time hub, made at once.
class EndlessTreasureSystemControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The treasure's reminders, made at once with their content.
class LocalNotificationEndlessTreasureInstaller : public SingleLocalNotificationInstaller {
  public:
    static constexpr const char* kDefaultContent = "notifications/LocalNotificationEndlessTreasure";
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
