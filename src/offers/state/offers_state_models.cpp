#include "offers/state/offers_state_models.h"

namespace pev {

// ---- OffersDataModel ----

OffersDataModel::OffersDataModel(const OffersDataModel& other)
    : IHasOnChangedEvent<OffersDataModel>(),
      _activeOfferType(other._activeOfferType),
      _currentOfferStartUtcUnixSeconds(other._currentOfferStartUtcUnixSeconds),
      _currentOfferFinishUtcUnixSeconds(other._currentOfferFinishUtcUnixSeconds),
      _purchased(other._purchased),
      _purchasedCount(other._purchasedCount) {}

template <class F>
void OffersDataModel::Change(F&& assign) {
    const OffersDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void OffersDataModel::SetPurchased(bool value) {
    Change([&] {
        _purchased = value;
        if (value) ++_purchasedCount;
    });
}

void OffersDataModel::SetPurchasedCount(std::int32_t value) {
    Change([&] { _purchasedCount = value; });
}

void OffersDataModel::SetCurrentOffer(std::string type, std::int64_t startUnixUtcTime,
                                      std::int64_t finishUnixUtcTime, bool purchased) {
    Change([&] {
        _activeOfferType = std::move(type);
        _currentOfferStartUtcUnixSeconds = startUnixUtcTime;
        _currentOfferFinishUtcUnixSeconds = finishUnixUtcTime;
        _purchased = purchased;
        _purchasedCount = 0;
    });
}

// ---- OffersNotificationDataModel ----

OffersNotificationDataModel::OffersNotificationDataModel(const OffersNotificationDataModel& other)
    : IHasOnChangedEvent<OffersNotificationDataModel>(),
      _notificationID(other._notificationID),
      _notificationBlockFinishUnixSeconds(other._notificationBlockFinishUnixSeconds),
      _isNotificationCounterIncreased(other._isNotificationCounterIncreased),
      _notificationCounter(other._notificationCounter),
      _notificationUnixSeconds(other._notificationUnixSeconds) {}

template <class F>
void OffersNotificationDataModel::Change(F&& assign) {
    const OffersNotificationDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void OffersNotificationDataModel::SetNotificationBlockFinishUnixSeconds(std::int64_t value) {
    Change([&] { _notificationBlockFinishUnixSeconds = value; });
}

void OffersNotificationDataModel::SetNotification(std::int32_t notificationID,
                                                  std::int64_t notificationUnixSeconds) {
    Change([&] {
        _notificationID = notificationID;
        _notificationUnixSeconds = notificationUnixSeconds;
    });
}

void OffersNotificationDataModel::IncreaseNotificationCounter() {
    Change([&] {
        _isNotificationCounterIncreased = true;
        ++_notificationCounter;
    });
}

void OffersNotificationDataModel::ResetCounter() {
    const OffersNotificationDataModel old = Copy();
    _notificationCounter = 0;
    _isNotificationCounterIncreased = true;
    SetNotificationBlockFinishUnixSeconds(0);
    onChanged_.Invoke(*this, old);
}

void OffersNotificationDataModel::OnOfferReset() {
    _notificationID = 0;
    _isNotificationCounterIncreased = false;
}

// ---- OffersSequenceDataModel ----

OffersSequenceDataModel::OffersSequenceDataModel(const OffersSequenceDataModel& other)
    : IHasOnChangedEvent<OffersSequenceDataModel>(),
      _isPopupShownForAFirstTime(other._isPopupShownForAFirstTime),
      _isPopupShownForFirstLoseInCurrentSession(other._isPopupShownForFirstLoseInCurrentSession),
      _isPopupShownForAtFirst12Hours(other._isPopupShownForAtFirst12Hours) {}

template <class F>
void OffersSequenceDataModel::Change(F&& assign) {
    const OffersSequenceDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void OffersSequenceDataModel::SetIsPopupShownForAFirstTime(bool value) {
    Change([&] { _isPopupShownForAFirstTime = value; });
}

void OffersSequenceDataModel::SetIsPopupShownForFirstLoseInCurrentSession(bool value) {
    Change([&] { _isPopupShownForFirstLoseInCurrentSession = value; });
}

void OffersSequenceDataModel::SetIsPopupShownForAtFirst12Hours(bool value) {
    Change([&] { _isPopupShownForAtFirst12Hours = value; });
}

void OffersSequenceDataModel::ResetData() {
    SetIsPopupShownForAFirstTime(false);
    SetIsPopupShownForAtFirst12Hours(false);
    SetIsPopupShownForFirstLoseInCurrentSession(false);
}

}  // namespace pev
