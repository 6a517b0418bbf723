#pragma once

#include <memory>
#include <utility>

#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/notifications/notification_center.h"

namespace pev {

class LifeController;

// A lives notification: only while notifications are on, no unlimited time runs (device
// clock) and lives are below the cap of the saved model.
class LocalNotificationAbstractLifeBase : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kNoContent =
        "LocalNotificationAbstractLifeBase | No notification content; nothing is scheduled.";

    using SingleLocalNotificationAbstractBase::SingleLocalNotificationAbstractBase;

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<LifeController> lifeController,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<SettingsDataModel> settingsData);

    bool IsSystemAvailable() override;

  protected:
    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<SettingsDataModel> _settingsData;
};

// When every life is back.
class LocalNotificationFullLife : public LocalNotificationAbstractLifeBase {
  public:
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;
    PEV_INJECT(LocalNotificationFullLife, engine::Ref<LocalNotificationContentBaseSo> content)
        : LocalNotificationAbstractLifeBase(std::move(content)) {}

    void CancelNotification() override;
    void AddNewNotification() override;
};

// When the first life comes back, only while none is left.
class LocalNotificationNewLife : public LocalNotificationAbstractLifeBase {
  public:
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;
    PEV_INJECT(LocalNotificationNewLife, engine::Ref<LocalNotificationContentBaseSo> content)
        : LocalNotificationAbstractLifeBase(std::move(content)) {}

    void CancelNotification() override;
    void AddNewNotification() override;
};

}  // namespace pev
