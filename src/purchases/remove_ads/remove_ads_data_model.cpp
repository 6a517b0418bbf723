/*
 * Every setter runs through Change, which copies the model, applies the new value and then calls
 * the listeners with the changed model and the copy, so a handler can tell what moved. Nothing
 * compares old with new, so writing the same value again also notifies.
 */
#include "purchases/remove_ads/remove_ads_data_model.h"

namespace pev {

// A field added to the class must be added here too, or the old state handed to listeners would
// show its default instead of its last value.
RemoveAdsDataModel::RemoveAdsDataModel(const RemoveAdsDataModel& other)
    : IHasOnChangedEvent<RemoveAdsDataModel>(),
      _isFinalRemoveAdsPopup(other._isFinalRemoveAdsPopup),
      _isCurrentTimerStarted(other._isCurrentTimerStarted),
      _isDateTimeCreated(other._isDateTimeCreated),
      _nextRemoveAdsPopupTime(other._nextRemoveAdsPopupTime),
      _firstTimeRemoveAdsInit(other._firstTimeRemoveAdsInit),
      _firstTimePopupShown(other._firstTimePopupShown),
      _campaignIndex(other._campaignIndex) {}

template <class F>
void RemoveAdsDataModel::Change(F&& assign) {
    const RemoveAdsDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void RemoveAdsDataModel::SetIsFinalRemoveAdsPopup(bool value) {
    Change([&] { _isFinalRemoveAdsPopup = value; });
}

void RemoveAdsDataModel::SetIsCurrentTimerStarted(bool value) {
    Change([&] { _isCurrentTimerStarted = value; });
}

void RemoveAdsDataModel::SetIsDateTimeCreated(bool value) {
    Change([&] { _isDateTimeCreated = value; });
}

void RemoveAdsDataModel::SetNextRemoveAdsPopupTime(std::string value) {
    Change([&] { _nextRemoveAdsPopupTime = std::move(value); });
}

void RemoveAdsDataModel::SetFirstTimeRemoveAdsInit(std::string value) {
    Change([&] { _firstTimeRemoveAdsInit = std::move(value); });
}

void RemoveAdsDataModel::SetFirstTimePopupShown(bool value) {
    Change([&] { _firstTimePopupShown = value; });
}

void RemoveAdsDataModel::SetCampaignIndex(std::int32_t value) {
    Change([&] { _campaignIndex = value; });
}

}  // namespace pev
