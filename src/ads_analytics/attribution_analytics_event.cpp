/*
 * Sends each event's token straight to the attribution SDK without looking at the initialised
 * flag, which only records that the component's start has completed.
 */
#include "ads_analytics/attribution_analytics_event.h"

#include <stdexcept>

#include "platform/engine/debug.h"
#include "platform/sdk/attribution.h"

namespace pev {

AttributionAnalyticsEvent::AttributionAnalyticsEvent(
    engine::Ref<AttributionSdkComponent> component,
    engine::Ref<EventTokenCollection> tokenCollection)
    : component_(component), tokens_(tokenCollection) {}

// Returns a reference, so the fallback is a static that outlives the call.
const EventTokenCollection& AttributionAnalyticsEvent::TokenCollection() const {
    // A table that is gone reads as one without tokens.
    static const EventTokenCollection kNone;
    return tokens_ ? *tokens_ : kNone;
}

void AttributionAnalyticsEvent::SendEvent(const EventData& eventData) {
    sdk::AttributionEvent event(eventData.Token());
    engine::Debug::Log(std::string(kLogPrefix) + eventData.Token());
    // An empty currency code marks an event without revenue, so its price is not passed on.
    if (!eventData.IsoCurrencyCode().empty())
        event.SetRevenue(eventData.LocalizedPrice(), eventData.IsoCurrencyCode());
    sdk::IAttribution::Instance()->TrackEvent(event);
}

tasks::Task<> AttributionAnalyticsEvent::InitializeInternalAsync() {
    if (!component_) throw std::runtime_error(kNoComponent);
    auto alive = std::weak_ptr<int>(alive_);
    auto componentStart = component_->InitializeAsync();
    co_await componentStart;
    // Nothing of this object may be touched once the token has expired.
    if (alive.expired()) co_return;
    SetIsInitialized(true);
    engine::Debug::Log(kInitialized);
}

}  // namespace pev
