/*
 * Carries out the state changes of three offer models: the current offer, its notification
 * counters and the popup flags. The raising setters go through ChangeAndRaise, which copies the
 * model, runs the assignment and then invokes onChanged_ with the changed model and the old copy.
 * The copy constructors serve that snapshot: they take over the values and start with an event
 * that has no listeners.
 */
#include "offers/state/offers_state_models.h"

#include "offers/state/raise_changed.h"

namespace pev {

// ---- OffersDataModel ----

OffersDataModel::OffersDataModel(const OffersDataModel& other)
    : IHasOnChangedEvent<OffersDataModel>(),
      _activeOfferType(other._activeOfferType),
      _currentOfferStartUtcUnixSeconds(other._currentOfferStartUtcUnixSeconds),
      _currentOfferFinishUtcUnixSeconds(other._currentOfferFinishUtcUnixSeconds),
      _purchased(other._purchased),
      _purchasedCount(other._purchasedCount) {}

void OffersDataModel::SetPurchased(bool value) {
    ChangeAndRaise(*this, onChanged_, [&] {
        _purchased = value;
        // Counts each call with true, even if the flag was already set: from a count of 1, a
        // second SetPurchased(true) gives 2. False clears the flag and leaves the count alone.
        if (value) ++_purchasedCount;
    });
}

void OffersDataModel::SetPurchasedCount(std::int32_t value) {
    ChangeAndRaise(*this, onChanged_, [&] { _purchasedCount = value; });
}

void OffersDataModel::SetCurrentOffer(std::string type, std::int64_t startUnixUtcTime,
                                      std::int64_t finishUnixUtcTime, bool purchased) {
    // All five fields change inside one lambda, so listeners get a single event and cannot see the
    // new type next to the old times.
    ChangeAndRaise(*this, onChanged_, [&] {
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

void OffersNotificationDataModel::SetNotificationBlockFinishUnixSeconds(std::int64_t value) {
    ChangeAndRaise(*this, onChanged_, [&] { _notificationBlockFinishUnixSeconds = value; });
}

void OffersNotificationDataModel::SetNotification(std::int32_t notificationID,
                                                  std::int64_t notificationUnixSeconds) {
    ChangeAndRaise(*this, onChanged_, [&] {
        _notificationID = notificationID;
        _notificationUnixSeconds = notificationUnixSeconds;
    });
}

void OffersNotificationDataModel::IncreaseNotificationCounter() {
    ChangeAndRaise(*this, onChanged_, [&] {
        _isNotificationCounterIncreased = true;
        ++_notificationCounter;
    });
}

void OffersNotificationDataModel::ResetCounter() {
    // Taken before any field changes, so the last event spans the whole reset. The setter below
    // takes its own copy later: with a counter of 3, its event carries an old counter of 0, the
    // final one an old counter of 3.
    const OffersNotificationDataModel old = Copy();
    _notificationCounter = 0;
    _isNotificationCounterIncreased = true;
    SetNotificationBlockFinishUnixSeconds(0);
    onChanged_.Invoke(*this, old);
}

// Keeps the counter, the block finish and the notification time; just the ID and the increased
// flag go back to their defaults.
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

void OffersSequenceDataModel::SetIsPopupShownForAFirstTime(bool value) {
    ChangeAndRaise(*this, onChanged_, [&] { _isPopupShownForAFirstTime = value; });
}

void OffersSequenceDataModel::SetIsPopupShownForFirstLoseInCurrentSession(bool value) {
    ChangeAndRaise(*this, onChanged_, [&] { _isPopupShownForFirstLoseInCurrentSession = value; });
}

void OffersSequenceDataModel::SetIsPopupShownForAtFirst12Hours(bool value) {
    ChangeAndRaise(*this, onChanged_, [&] { _isPopupShownForAtFirst12Hours = value; });
}

// Listeners run between the steps and see partly cleared states: with all three flags true, the
// first event arrives while the other two are still true.
void OffersSequenceDataModel::ResetData() {
    SetIsPopupShownForAFirstTime(false);
    SetIsPopupShownForAtFirst12Hours(false);
    SetIsPopupShownForFirstLoseInCurrentSession(false);
}

}  // namespace pev
