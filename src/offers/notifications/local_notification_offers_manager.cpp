/*
 * Does its whole work in the constructor: it compares the stored notification with the one that
 * opened the app, then resets the counter of ignored notifications, raises it or leaves it alone.
 * IncreaseCounter also starts the block once the limit is passed.
 */
#include "offers/notifications/local_notification_offers_manager.h"

#include <optional>
#include <utility>

namespace pev {

LocalNotificationOffersManager::LocalNotificationOffersManager(
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
    std::shared_ptr<INotificationCenter> notificationCenter)
    : _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _offersNotificationDataModel(std::move(offersNotificationDataModel)) {
    if (!_dateTimeNowProvider || !_offersNotificationDataModel) return;
    auto& model = *_offersNotificationDataModel;
    const std::int64_t now = _dateTimeNowProvider->UtcNowTimestamp();
    // While a block runs nothing is counted or reset; at the finish second itself the difference
    // is 0 and the check goes on.
    if (model.NotificationBlockFinishUnixSeconds() - now > 0) return;
    // Without a notification center the start is treated as not opened from a notification.
    const std::optional<int> opened =
        notificationCenter ? notificationCenter->OpenedNotificationId() : std::nullopt;
    const bool notificationPassed = model.NotificationUnixSeconds() - now < 0;
    if (opened) {
        // Opening the app from a different notification still counts the stored one as ignored
        // once its time has passed.
        if (*opened == model.NotificationID())
            model.ResetCounter();
        else if (notificationPassed)
            IncreaseCounter(now);
        return;
    }
    if (!model.IsNotificationCounterIncreased() && notificationPassed) IncreaseCounter(now);
}

void LocalNotificationOffersManager::IncreaseCounter(std::int64_t now) {
    auto& model = *_offersNotificationDataModel;
    if (model.IsNotificationCounterIncreased()) return;
    model.IncreaseNotificationCounter();
    // The third ignored notification gives 3 > 2, so the block ends 259200 seconds from now.
    if (model.NotificationCounter() > kIgnoredLimit)
        model.SetNotificationBlockFinishUnixSeconds(now + kBlockSeconds);
}

}  // namespace pev
