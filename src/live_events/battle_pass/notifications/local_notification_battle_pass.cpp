/*
 * Plans the battle pass reminders from the controller's remaining time. Each AddNewNotification
 * checks its own condition and passes an offset in seconds to the shared Schedule, which adds the
 * time correction and hands the result to the notification center. The unclaimed and the start
 * reminder test the same reward count in opposite ways, so one count never schedules both.
 */
#include "live_events/battle_pass/notifications/local_notification_battle_pass.h"

#include <exception>
#include <stdexcept>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/engine/debug.h"

namespace pev {

void LocalNotificationBattlePass::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<SettingsDataModel> settingsDataModel,
    std::shared_ptr<TutorialDataModel> tutorialDataModel) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _battlePassController = std::move(battlePassController);
    _settingsDataModel = std::move(settingsDataModel);
    _tutorialDataModel = std::move(tutorialDataModel);
}

// A settings or tutorial model that was not injected counts as unavailable.
bool LocalNotificationBattlePass::IsSystemAvailable() {
    return _settingsDataModel && _settingsDataModel->Notification() && _tutorialDataModel &&
           _tutorialDataModel->HasShownGivenTutorial(kTutorialName);
}

void LocalNotificationBattlePass::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

// Schedule uses these references without testing them, so each AddNewNotification has to ask here
// first.
bool LocalNotificationBattlePass::IsWired() const {
    return localNotificationContentBaseSo && _notificationController && _battlePassController;
}

void LocalNotificationBattlePass::Schedule(std::int64_t delay, std::int64_t extra,
                                           const char* failure) {
    // Starts at the bare delay, which is what remains if the correction throws. With a delay of
    // 1000, an extra of 28800 and a correction of 3600 the result is 33400; after a failure it is
    // 1000, and the notification is still scheduled.
    std::int64_t seconds = delay;
    try {
        seconds += GetSecondsToAddForGmt() + extra;
    } catch (...) {
        try {
            // Thrown and caught on the spot, so that the logged exception carries the `failure`
            // text with the original cause nested inside.
            std::throw_with_nested(std::runtime_error(failure));
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    try {
        _notificationController->ScheduleNotificationUtc(
            localNotificationContentBaseSo->NotificationID, TitleText(), MessageText(),
            GetDateTimeSeconds(static_cast<double>(seconds)));
    } catch (const std::exception& e) {
        // Content without texts: the app still goes to the background cleanly.
        engine::Debug::LogException(e);
    }
}

void LocalNotificationBattlePassFinish::AddNewNotification() {
    if (!IsWired()) return;
    // With 300000 seconds left the reminder is due in 40800, before the correction. At exactly
    // 259200 the result is 0 and nothing is scheduled.
    const std::int64_t beforeEnd = _battlePassController->RemainingTime() - kDaysBeforeEnd;
    if (beforeEnd <= 0) return;
    Schedule(beforeEnd, 0, kException);
}

void LocalNotificationBattlePassUnclaimed::AddNewNotification() {
    if (!IsWired() || _battlePassController->UnclaimedRewardCount() == 0) return;
    Schedule(_battlePassController->RemainingTime(), 0, kException);
}

void LocalNotificationBattlePassStart::AddNewNotification() {
    if (!IsWired() || _battlePassController->UnclaimedRewardCount() != 0) return;
    // The eight hours go in as `extra` and not as part of the delay, so a failed correction drops
    // them too and leaves the pass's end as the time.
    Schedule(_battlePassController->RemainingTime(), kHoursAfterEnd, kException);
}

}  // namespace pev
