#pragma once

#include <string>
#include <vector>

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/notifications/single_local_notification_installer.h"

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
    static constexpr const char* kDefaultAsset =
        "notifications/LocalNotificationWelcomeBackInstaller";

    void InstallBindings(di::Container& Container) override;
};

// The push registration, a clone of its template made through the container and kept under
// the context's object, so it lives as long as the context.
class RemoteNotificationRegistrationInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultTemplate = "notifications/RemoteNotificationRegistration";

    void InstallBindings(di::Container& Container) override;

    // Editor field: the template holding the registration on its root.
    engine::Ref<const engine::ObjectTemplate> remoteNotificationRegistration;
};

}  // namespace pev
