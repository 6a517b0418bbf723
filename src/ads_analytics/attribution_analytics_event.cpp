#include "ads_analytics/attribution_analytics_event.h"

#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

const EventTokenCollection& LoadTokens() {
    if (auto* tokens = engine::AssetLibrary::Instance().Load<EventTokenCollection>(
            EventTokenCollection::kAssetKey))
        return *tokens;
    engine::Debug::LogError(std::string(AttributionAnalyticsEvent::kNoTokens) +
                            EventTokenCollection::kAssetKey);
    static const EventTokenCollection empty;
    return empty;
}

}  // namespace

AttributionAnalyticsEvent::AttributionAnalyticsEvent() : tokens_(&LoadTokens()) {}

void AttributionAnalyticsEvent::SendEvent(const EventData& eventData) {
    engine::Debug::Log(std::string(kLogPrefix) + eventData.Token());
    sent_.push_back(eventData.Token());
}

}  // namespace pev
