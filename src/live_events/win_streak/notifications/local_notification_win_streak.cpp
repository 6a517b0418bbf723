/*
 * Plans two reminders for the win streak, one at the next start of a day window and one a week
 * after it. IsSystemAvailable decides from settings, run state and player level whether reminders
 * apply, AddNewNotification computes the times, and CancelNotification removes the pair.
 * Scheduling and cancelling share one rule: the content's id and the id after it belong together.
 */
#include "live_events/win_streak/notifications/local_notification_win_streak.h"

#include "foundation/time/unix_time.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"

namespace pev {

void LocalNotificationWinStreak::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<SettingsDataModel> settingsData,
    std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _settingsData = std::move(settingsData);
    _dateTimeProvider = std::move(dateTimeProvider);
    _coreDataModel = std::move(coreDataModel);
    _tutorialsInitializer = std::move(tutorialsInitializer);
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakSystemController = std::move(winStreakSystemController);
}

bool LocalNotificationWinStreak::IsSystemAvailable() {
    if (!_settingsData || !_settingsData->Notification()) return false;
    if (!_winStreakSystemController || !_winStreakSystemController->CanWinStreakShow())
        return false;
    // Without a tutorial schedule the required level stays 0, so the schedule sets no bar. Missing
    // core data, in contrast, makes the reminder unavailable.
    std::int32_t level = 0;
    if (_tutorialsInitializer) {
        if (const auto schedule = _tutorialsInitializer->CurrentData())
            level = schedule->GetTutorialLevel(kTutorialName);
    }
    return _coreDataModel && _coreDataModel->CurrentLevel() >= level;
}

void LocalNotificationWinStreak::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    const int id = localNotificationContentBaseSo->NotificationID;
    _notificationController->CancelNotification(id);
    // The second id is the one AddNewNotification uses for the later week, so no other
    // notification may take id + 1.
    _notificationController->CancelNotification(id + 1);
}

void LocalNotificationWinStreak::AddNewNotification() {
    if (!localNotificationContentBaseSo || !_notificationController || !_dateTimeProvider ||
        !_winStreakDataController || !_winStreakDataController->ActiveRun())
        return;
    const DateTime now = _dateTimeProvider->UtcNow();
    const DateTime anchor = WinStreakDataController::WeekAnchor(now);
    const std::int64_t nowSeconds = Extensions::ToUnixTimeSeconds(now);
    const auto& windows = _winStreakDataController->GetWinStreakData().WinStreakActiveDaysList;
    // Has to come before front(), which is undefined on an empty list.
    if (windows.empty()) return;
    // The fallback is the first window of the following week, for when every window of this week
    // has begun. With windows starting on days 1 and 4, day 5 leads to day 1 + 7 = 8.
    std::int64_t target = Extensions::ToUnixTimeSeconds(
        anchor.AddDays(static_cast<double>(windows.front().StartDayIndex) + 7));
    for (const auto& window : windows) {
        const std::int64_t start =
            Extensions::ToUnixTimeSeconds(anchor.AddDays(window.StartDayIndex));
        // The first later start in list order wins, so the list must be ascending for it to be the
        // nearest. With starts on days 1 and 4, the middle of day 2 leads to day 4. A window
        // starting this very second is passed over.
        if (start > nowSeconds) {
            target = start;
            break;
        }
    }
    const std::int64_t delay = target - nowSeconds;
    const int id = localNotificationContentBaseSo->NotificationID;
    _notificationController->ScheduleNotificationUtc(
        id, TitleText(), MessageText(), GetDateTimeSeconds(static_cast<double>(delay)));
    _notificationController->ScheduleNotificationUtc(
        id + 1, TitleText(), MessageText(),
        GetDateTimeSeconds(static_cast<double>(delay + kWeekSeconds)));
}

}  // namespace pev
