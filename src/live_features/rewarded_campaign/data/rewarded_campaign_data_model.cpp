/*
 * Implements the setters of the saved campaign state. Each one goes through Change, which copies
 * the old state, assigns the new value and then tells the listeners.
 */
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"

namespace pev {

// A new saved field must be copied here too, or listeners would see its default in the old state.
RewardedCampaignDataModel::RewardedCampaignDataModel(const RewardedCampaignDataModel& other)
    : IHasOnChangedEvent<RewardedCampaignDataModel>(),
      _genericRewardedCampaignPopupCloseCounter(other._genericRewardedCampaignPopupCloseCounter),
      _isCurrentCampaignPopupShown(other._isCurrentCampaignPopupShown),
      _isCurrentRewardedCampaignWatched(other._isCurrentRewardedCampaignWatched),
      _lastUpdatedRewardedCampaignUnixSeconds(other._lastUpdatedRewardedCampaignUnixSeconds),
      _currentCampaignDescription(other._currentCampaignDescription) {}

template <class F>
void RewardedCampaignDataModel::Change(F&& assign) {
    // The copy must come before the assignment, or old and new would be equal.
    const RewardedCampaignDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void RewardedCampaignDataModel::SetGenericRewardedCampaignPopupCloseCounter(std::int32_t value) {
    Change([&] { _genericRewardedCampaignPopupCloseCounter = value; });
}

void RewardedCampaignDataModel::SetIsCurrentCampaignPopupShown(bool value) {
    Change([&] { _isCurrentCampaignPopupShown = value; });
}

void RewardedCampaignDataModel::SetIsCurrentRewardedCampaignWatched(bool value) {
    // With a counter of 3, listeners first see it go from 3 to 0 with the flag unchanged, then see
    // the flag set. The reset happens for false as well.
    SetGenericRewardedCampaignPopupCloseCounter(0);
    Change([&] { _isCurrentRewardedCampaignWatched = value; });
}

void RewardedCampaignDataModel::SetLastUpdatedRewardedCampaignUnixSeconds(std::int64_t value) {
    Change([&] { _lastUpdatedRewardedCampaignUnixSeconds = value; });
}

void RewardedCampaignDataModel::SetCurrentCampaignDescription(std::string value) {
    Change([&] { _currentCampaignDescription = std::move(value); });
}

}  // namespace pev
