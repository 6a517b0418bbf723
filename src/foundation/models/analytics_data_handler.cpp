/*
 * Fills a fresh analytics model from the preferences through its own setters, so each value taken
 * also raises OnChanged.
 */
#include "foundation/models/analytics_data_handler.h"

#include "platform/engine/preferences.h"

namespace pev {

void AnalyticsDataHandler::OnDefaultDataCreated() {
    using engine::Preferences;
    AnalyticsDataModel& data = *Data();
    // Without the key test, the setter would write the preference and report a user property where
    // no deep link was ever stored.
    if (Preferences::HasKey(AnalyticsDataModel::DeepLinkUserSegmentPrefName)) {
        data.SetDeepLinkUserSegment(
            Preferences::GetString(AnalyticsDataModel::DeepLinkUserSegmentPrefName));
    }
    if (Preferences::HasKey(AnalyticsDataModel::DeepLinkCampaignSourcePrefName)) {
        data.SetDeepLinkCampaignSource(
            Preferences::GetString(AnalyticsDataModel::DeepLinkCampaignSourcePrefName));
    }
    data.SetCustomFirstOpenTime(
        Preferences::GetString(AnalyticsDataModel::CustomFirstOpenTimePrefName, ""));
}

}  // namespace pev
