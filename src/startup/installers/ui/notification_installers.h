#pragma once

#include <string>
#include <vector>

#include "platform/di/installer.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// The notification centre: the logging one for test users, made at once.
class NotificationCenterLocalInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
    std::string projectName = "Pevrona";
};

// The base of a feature's installer with a list of notifications.
class MultipleLocalNotificationInstaller : public di::DataAssetInstaller {
  public:
    std::vector<MultipleNotificationModel> multipleNotificationModelList;
};

class LocalNotificationWelcomeBackInstaller : public MultipleLocalNotificationInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
