/*
 * Schedules and withdraws the single notification that announces the next daily event. Construct
 * passes the centre and bus to the base and keeps the manager, whose controller the other methods
 * query afresh on each call. IsSystemAvailable tells whether there is a next event to announce,
 * AddNewNotification builds and schedules the message, and CancelNotification withdraws it by the
 * same NotificationID.
 */
#include "live_events/daily_event/notifications/local_notification_daily_event.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/debug.h"

namespace pev {

void LocalNotificationDailyEvent::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<DailyEventManager> dailyEventManager) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _dailyEventManager = std::move(dailyEventManager);
}

bool LocalNotificationDailyEvent::IsSystemAvailable() {
    if (!_dailyEventManager) return false;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    // The next event is looked at after the current one is known to be available; a blank next
    // type means nothing to announce.
    return controller.IsEventAvailable() &&
           controller.NextEvent().eventTypeString != IDailyEventController::kBlankType;
}

void LocalNotificationDailyEvent::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

void LocalNotificationDailyEvent::AddNewNotification() {
    try {
        // Missing wiring throws into the handler below, so it ends up logged, whereas
        // CancelNotification returns silently.
        if (!_dailyEventManager || !_notificationController || !localNotificationContentBaseSo)
            throw std::logic_error("the daily event notification is not wired");
        const DailyEventController& controller = _dailyEventManager->DailyEventController();
        const double seconds = controller.RemainingTime().TotalSeconds();
        // Entry 0 holds the redColor texts and entry 1 those of any other type, so the asset needs
        // both in this order; at() throws on a shorter list.
        const std::size_t entry = controller.NextEvent().eventTypeString == kRedColor ? 0 : 1;
        const auto& content = localNotificationContentBaseSo->NotificationBases;
        const NotificationContentBase& texts = content.at(entry);
        _notificationController->ScheduleNotificationUtc(
            localNotificationContentBaseSo->NotificationID, GetLocalizedTexts(texts.TitleKey),
            GetLocalizedTexts(texts.MessageKey),
            GetDateTimeSeconds(seconds + static_cast<double>(GetSecondsToAddForGmt())));
    } catch (...) {
        try {
            // Rethrowing nested keeps the original exception inside the one labelled kException,
            // and the inner handler then logs both as one.
            std::throw_with_nested(std::runtime_error(kException));
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace pev
