/*
 * Schedules the bank's reminder from the controller's remaining time, and cancels it by the ID in
 * the notification content. Construct must have supplied the collaborators first: until then the
 * availability check answers false and scheduling does nothing.
 */
#include "live_features/piggy_bank/notification/local_notification_piggy_bank.h"

#include <exception>
#include <stdexcept>

#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/engine/debug.h"

namespace pev {

void LocalNotificationPiggyBank::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<SettingsDataModel> settingsData,
    std::shared_ptr<TutorialDataModel> tutorialDataModel) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _piggyBankController = std::move(piggyBankController);
    _settingsData = std::move(settingsData);
    _tutorialDataModel = std::move(tutorialDataModel);
}

bool LocalNotificationPiggyBank::IsSystemAvailable() {
    return _settingsData && _settingsData->Notification() && _tutorialDataModel &&
           _tutorialDataModel->HasShownGivenTutorial(kTutorialName);
}

void LocalNotificationPiggyBank::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

// The delay counts from now: with 3600 seconds left and an adjustment of 0, the reminder comes in
// 3600 + 0 + 14400 = 18000 seconds.
void LocalNotificationPiggyBank::AddNewNotification() {
    if (!localNotificationContentBaseSo || !_notificationController || !_piggyBankController)
        return;
    const std::int64_t remaining = _piggyBankController->RemainingTime();
    std::int64_t seconds = remaining;
    try {
        try {
            seconds = remaining + GetSecondsToAddForGmt() + kDelaySeconds;
        } catch (...) {
            // Wraps whatever was thrown in a std::exception type, so the outer handler catches it
            // and the original stays nested inside.
            std::throw_with_nested(std::runtime_error(kOffsetException));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        // Without a usable offset the reminder is still scheduled, but at the bank's end itself,
        // with neither adjustment nor delay.
        seconds = remaining;
    }
    _notificationController->ScheduleNotificationUtc(
        localNotificationContentBaseSo->NotificationID, TitleText(), MessageText(),
        GetDateTimeSeconds(static_cast<double>(seconds)));
}

}  // namespace pev
