#pragma once

#include <memory>
#include <utility>

#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/di/injection.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// While the app is in the background during an event that another follows: one notification
// at the current event's end announcing the next one ("redColor" has texts of its own).
class LocalNotificationDailyEvent : public SingleLocalNotificationAbstractBase {
  public:
    static constexpr const char* kException = "LocalNotificationDailyEvent exception";
    static constexpr const char* kRedColor = "redColor";
    using Interfaces = di::TypeList<LocalNotificationAbstractBase>;

    PEV_INJECT(LocalNotificationDailyEvent,
               engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo)
        : SingleLocalNotificationAbstractBase(std::move(localNotificationContentBaseSo)) {}

    // Hides the base's injection method, so it calls that one itself.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<DailyEventManager> dailyEventManager);

    bool IsSystemAvailable() override;
    void CancelNotification() override;
    void AddNewNotification() override;

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

}  // namespace pev
