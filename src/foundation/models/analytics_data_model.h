#pragma once

#include <string>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// First-open time and deep-link attribution kept for analytics, file "als". The deep-link
// values are mirrored in the preferences store and as analytics user properties.
class AnalyticsDataModel : public IHasOnChangedEvent<AnalyticsDataModel> {
  public:
    static constexpr const char* DeepLinkUserSegmentPrefName = "DeepLinkUserSegment";
    static constexpr const char* DeepLinkCampaignSourcePrefName = "DeepLinkCampaignSource";
    static constexpr const char* CustomFirstOpenTimePrefName = "CustomFirstOpenTime";
    // The user property that carries the segment.
    static constexpr const char* kDeepLinkLabelProperty = "DeepLinkLabel";
    static constexpr const char* kDeepLinkCampaignSourceProperty = "DeepLinkCampaignSource";

    AnalyticsDataModel() = default;
    AnalyticsDataModel(const AnalyticsDataModel& other);
    AnalyticsDataModel& operator=(const AnalyticsDataModel&) = delete;
    ~AnalyticsDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    const std::string& CustomFirstOpenTime() const { return _customFirstOpenTime; }
    // Assigns and raises OnChanged (no preference write).
    void SetCustomFirstOpenTime(std::string value);
    const std::string& DeepLinkUserSegment() const { return _deepLinkUserSegment; }
    // Assigns, sets the user property "DeepLinkLabel", stores the preference
    // "DeepLinkUserSegment", raises OnChanged.
    void SetDeepLinkUserSegment(std::string value);
    const std::string& DeepLinkCampaignSource() const { return _deepLinkCampaignSource; }
    // Assigns, stores the preference "DeepLinkCampaignSource", sets the user property of the
    // same name, raises OnChanged.
    void SetDeepLinkCampaignSource(std::string value);

    // Takes the three values and raises OnChanged once, without preference writes or user
    // properties.
    void Set(const AnalyticsDataModel& other);

    AnalyticsDataModel Copy() const { return AnalyticsDataModel(*this); }

  private:
    std::string _customFirstOpenTime;
    std::string _deepLinkUserSegment;
    std::string _deepLinkCampaignSource;
    Event<AnalyticsDataModel&, const AnalyticsDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(AnalyticsDataModel, _customFirstOpenTime, _deepLinkUserSegment,
                    _deepLinkCampaignSource)
};

}  // namespace pev
