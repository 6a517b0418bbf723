/*
 * Turns a campaign's calendar day into a UTC moment and reports changes to the player's state.
 * Each setter hands its assignment to Change, which copies the old state, runs the assignment and
 * then gives handlers both states. A field written outside Change would notify no one.
 */
#include "live_features/campaign_theme/data/campaign_theme_data.h"

#include <stdexcept>

namespace pev {

DateTime CustomDateTime::CreateDateTime() const {
    try {
        return DateTime(Year, Month, Day, 0, 0, 0, DateTimeKind::Utc);
    } catch (const std::exception&) {
        // A day such as 30 February ends up here; the kind is set so that both paths give UTC.
        return DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Utc);
    }
}

// The event is left out, so a copy starts with no subscribers. A new field must be added here, or
// old states would carry its default.
CampaignThemeDataModel::CampaignThemeDataModel(const CampaignThemeDataModel& other)
    : IHasOnChangedEvent<CampaignThemeDataModel>(),
      _canPopupShow(other._canPopupShow),
      _nextPopupDateTime(other._nextPopupDateTime),
      _isFirstTime(other._isFirstTime),
      _hasPlayerBought(other._hasPlayerBought),
      _currentCampaignIndex(other._currentCampaignIndex),
      _isActive(other._isActive) {}

template <class F>
void CampaignThemeDataModel::Change(F&& assign) {
    // Taken before the assignment, so handlers can compare the two states.
    const CampaignThemeDataModel old = Copy();
    assign();
    onChanged_.Invoke(*this, old);
}

void CampaignThemeDataModel::SetCanPopupShow(bool value) {
    Change([&] { _canPopupShow = value; });
}
void CampaignThemeDataModel::SetNextPopupDateTime(std::string value) {
    Change([&] { _nextPopupDateTime = std::move(value); });
}
void CampaignThemeDataModel::SetIsFirstTime(bool value) {
    Change([&] { _isFirstTime = value; });
}
void CampaignThemeDataModel::SetHasPlayerBought(bool value) {
    Change([&] { _hasPlayerBought = value; });
}
void CampaignThemeDataModel::SetCurrentCampaignIndex(std::int32_t value) {
    Change([&] { _currentCampaignIndex = value; });
}
void CampaignThemeDataModel::SetIsActive(bool value) {
    Change([&] { _isActive = value; });
}

}  // namespace pev
