/*
 * Decides whether an offer notification may be scheduled, then schedules it for 12 hours after the
 * offer's start. IsSystemAvailable holds the conditions; AddNewNotification checks only its own
 * dependencies and relies on the caller for the rest. The scheduled ID and time go into the
 * notification model, which LocalNotificationOffersManager reads to see whether the player ignored
 * the notification.
 */
#include "offers/notifications/offers_notification.h"

#include "foundation/time/unix_time.h"

namespace pev {

void OffersNotification::ConstructOffers(
    std::shared_ptr<INotificationCenter> notificationController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<SettingsDataModel> settingsData,
    std::shared_ptr<OffersDataModel> offersDataModel,
    std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider) {
    LocalNotificationAbstractBase::Construct(std::move(notificationController),
                                             std::move(signalBus));
    _settingsData = std::move(settingsData);
    _offersDataModel = std::move(offersDataModel);
    _offersNotificationDataModel = std::move(offersNotificationDataModel);
    _coreDataModel = std::move(coreDataModel);
    _dateTimeNowProvider = std::move(dateTimeNowProvider);
}

bool OffersNotification::IsWithinFirst12Hours() const {
    // For a start at 1000000 this holds up to 1043199 and fails at 1043200, so while it holds the
    // fire time is still ahead.
    return _offersDataModel->CurrentOfferStartUtcUnixSeconds() + kFirstHoursSeconds -
               _dateTimeNowProvider->UtcNowTimestamp() >
           0;
}

bool OffersNotification::IsSystemAvailable() {
    // These checks must come first, since the conditions below, IsWithinFirst12Hours included, use
    // the pointers unchecked.
    if (!_settingsData || !_offersDataModel || !_offersNotificationDataModel || !_coreDataModel ||
        !_dateTimeNowProvider)
        return false;
    if (!_settingsData->Notification()) return false;
    // In whole seconds a block with 1 second left still refuses; one that finishes exactly now
    // does not.
    if (_offersNotificationDataModel->NotificationBlockFinishUnixSeconds() -
            _dateTimeNowProvider->UtcNowTimestamp() >=
        1)
        return false;
    if (!IsOfferSystemAvailable()) return false;
    if (!IsWithinFirst12Hours()) return false;
    return _coreDataModel->IsBuyer();
}

void OffersNotification::AddNewNotification() {
    if (!localNotificationContentBaseSo || !_notificationController || !_offersDataModel ||
        !_offersNotificationDataModel)
        return;
    const int id = localNotificationContentBaseSo->NotificationID;
    // Counted from the offer's start, not from now, so scheduling again during the same offer
    // gives the same moment.
    const std::int64_t fireUnix =
        _offersDataModel->CurrentOfferStartUtcUnixSeconds() + kFirstHoursSeconds;
    _notificationController->ScheduleNotificationUtc(
        id, TitleText(), MessageText(),
        DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(fireUnix));
    // Stores the same ID and time that were scheduled; a different pair would make the ignored
    // count judge the wrong notification.
    _offersNotificationDataModel->SetNotification(id, fireUnix);
}

void OffersNotification::CancelNotification() {
    if (!localNotificationContentBaseSo || !_notificationController) return;
    // Cancels in the notification center only; the ID and time in the notification model stay as
    // they are.
    _notificationController->CancelNotification(localNotificationContentBaseSo->NotificationID);
}

}  // namespace pev
