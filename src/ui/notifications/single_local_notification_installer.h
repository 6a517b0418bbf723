#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// The base of a feature's installer with one notification content set.
class SingleLocalNotificationInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo;
};

}  // namespace pev
