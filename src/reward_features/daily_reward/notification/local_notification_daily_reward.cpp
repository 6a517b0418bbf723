/*
 * Decides whether the daily reward reminder applies and passes its scheduling or cancelling to the
 * notification center. The check combines the player's settings, level and claim state, while the
 * content object supplies the id shared by both operations. Without a content object or a center,
 * both do nothing.
 */
#include "reward_features/daily_reward/notification/local_notification_daily_reward.h"

namespace pev {

void LocalNotificationDailyReward::Construct(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<SettingsDataModel> settingsData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<TutorialsContainerRemoteInitializer> tutorialsInitializer,
    std::shared_ptr<DailyRewardDataModel> dailyRewardDataModel) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _settingsData = std::move(settingsData);
    _coreDataModel = std::move(coreDataModel);
    _tutorialsContainerRemoteInitializer = std::move(tutorialsInitializer).Get();
    _dailyRewardDataModel = std::move(dailyRewardDataModel);
}

bool LocalNotificationDailyReward::IsSystemAvailable() {
    if (!_settingsData || !_settingsData->Notification()) return false;
    // Without a tutorial container or its data the threshold stays 0. With a threshold of 10, a
    // player at level 9 is refused and one at level 10 passes.
    std::int32_t level = 0;
    if (_tutorialsContainerRemoteInitializer) {
        if (const auto schedule = _tutorialsContainerRemoteInitializer->CurrentData())
            level = schedule->GetTutorialLevel(kTutorialName);
    }
    if (!_coreDataModel || _coreDataModel->CurrentLevel() < level) return false;
    // A missing model counts as unavailable, so no reminder is due on an unknown claim state.
    return _dailyRewardDataModel && !_dailyRewardDataModel->IsDailyRewardClaimed();
}

void LocalNotificationDailyReward::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    // Must use the same id as AddNewNotification, or the pending reminder would stay scheduled.
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

void LocalNotificationDailyReward::AddNewNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    _notificationController->ScheduleNotificationUtc(localNotificationContentBaseSo->NotificationID,
                                                     TitleText(), MessageText(),
                                                     GetDateTimeSeconds(kDelaySeconds));
}

}  // namespace pev
