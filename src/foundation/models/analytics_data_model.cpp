/*
 * Holds three analytics strings and tells listeners of each assignment. A setter copies the model,
 * assigns the field, passes deep-link values on to the preferences and user properties, then
 * raises OnChanged with the changed model and the copy. Equal values are not filtered out.
 */
#include "foundation/models/analytics_data_model.h"

#include <utility>

#include "foundation/models/analytics_user_properties.h"
#include "platform/engine/preferences.h"

namespace pev {

// onChanged_ is left out, so the snapshots taken by the setters carry values but no listeners.
AnalyticsDataModel::AnalyticsDataModel(const AnalyticsDataModel& other)
    : IHasOnChangedEvent<AnalyticsDataModel>(),
      _customFirstOpenTime(other._customFirstOpenTime),
      _deepLinkUserSegment(other._deepLinkUserSegment),
      _deepLinkCampaignSource(other._deepLinkCampaignSource) {}

Subscription AnalyticsDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void AnalyticsDataModel::SetCustomFirstOpenTime(std::string value) {
    const AnalyticsDataModel old = Copy();
    _customFirstOpenTime = std::move(value);
    onChanged_.Invoke(*this, old);
}

void AnalyticsDataModel::SetDeepLinkUserSegment(std::string value) {
    const AnalyticsDataModel old = Copy();
    _deepLinkUserSegment = std::move(value);
    // Reads the field because value has been moved from.
    AnalyticsUserProperties::Set(kDeepLinkLabelProperty, _deepLinkUserSegment);
    engine::Preferences::SetString(DeepLinkUserSegmentPrefName, _deepLinkUserSegment);
    onChanged_.Invoke(*this, old);
}

void AnalyticsDataModel::SetDeepLinkCampaignSource(std::string value) {
    const AnalyticsDataModel old = Copy();
    _deepLinkCampaignSource = std::move(value);
    engine::Preferences::SetString(DeepLinkCampaignSourcePrefName, _deepLinkCampaignSource);
    AnalyticsUserProperties::Set(kDeepLinkCampaignSourceProperty, _deepLinkCampaignSource);
    onChanged_.Invoke(*this, old);
}

// One snapshot and one Invoke cover the three fields, so a listener sees them change together.
void AnalyticsDataModel::Set(const AnalyticsDataModel& other) {
    const AnalyticsDataModel old = Copy();
    _customFirstOpenTime = other._customFirstOpenTime;
    _deepLinkUserSegment = other._deepLinkUserSegment;
    _deepLinkCampaignSource = other._deepLinkCampaignSource;
    onChanged_.Invoke(*this, old);
}

}  // namespace pev
