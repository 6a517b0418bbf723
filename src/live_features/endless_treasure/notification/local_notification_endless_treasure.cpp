/*
 * Schedules two reminders for the next weekly treasure from the stored finish of the current one,
 * and cancels them by the same ids. IsSystemAvailable answers from the player's notification
 * setting and a level taken from the tutorial schedule. Times are worked out as a distance in
 * seconds from the current UTC time.
 */
#include "live_features/endless_treasure/notification/local_notification_endless_treasure.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/debug.h"

namespace pev {

void LocalNotificationEndlessTreasure::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<SettingsDataModel> settingsData,
    std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _coreDataModel = std::move(coreDataModel);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _settingsData = std::move(settingsData);
    _dateTimeProvider = std::move(dateTimeProvider);
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _tutorialsInitializer = std::move(tutorialsInitializer);
}

bool LocalNotificationEndlessTreasure::IsSystemAvailable() {
    if (!_settingsData || !_settingsData->Notification() || !_coreDataModel) return false;
    // Without an initializer or a loaded schedule the required level stays 0, so the level test
    // passes for a player at level 0 or above.
    std::int32_t level = 0;
    if (_tutorialsInitializer) {
        if (const auto schedule = _tutorialsInitializer->CurrentData())
            level = schedule->GetTutorialLevel(kTutorialName);
    }
    return _coreDataModel->CurrentLevel() >= level;
}

void LocalNotificationEndlessTreasure::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    const int id = localNotificationContentBaseSo->NotificationID;
    _notificationController->CancelNotification(id);
    // AddNewNotification schedules under both ids, so both are cancelled: content id 40 takes 40
    // and 41, and 41 must not belong to another notification.
    _notificationController->CancelNotification(id + 1);
}

void LocalNotificationEndlessTreasure::AddNewNotification() {
    if (!localNotificationContentBaseSo || !_notificationController || !_dateTimeProvider ||
        !_endlessTreasureDataModel)
        return;
    // A custom treasure stores no weekly finish: its reminders would lie in the past.
    const std::int64_t finish = _endlessTreasureDataModel->CurrentDefaultFinishUtcUnixSeconds();
    if (finish == 0) return;
    // With finish 100000, now 90000 and an offset of 0, the first reminder is 10000 + 21600 =
    // 31600 seconds away and the second 31600 + 604800 = 636400.
    std::int64_t seconds = finish - _dateTimeProvider->UtcNowTimestamp();
    try {
        try {
            // This is a single addition: when the offset throws, seconds stays finish minus now
            // and scheduling goes on with that.
            seconds += GetSecondsToAddForGmt() + kDelaySeconds;
        } catch (...) {
            // Wraps whatever was thrown, so the handler below catches even a type not derived from
            // std::exception, and the cause stays nested.
            std::throw_with_nested(std::runtime_error(kOffsetException));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    if (seconds <= 0) return;
    const int id = localNotificationContentBaseSo->NotificationID;
    _notificationController->ScheduleNotificationUtc(
        id, TitleText(), MessageText(), GetDateTimeSeconds(static_cast<double>(seconds)));
    _notificationController->ScheduleNotificationUtc(
        id + 1, TitleText(), MessageText(),
        GetDateTimeSeconds(static_cast<double>(seconds + kWeekSeconds)));
}

}  // namespace pev
