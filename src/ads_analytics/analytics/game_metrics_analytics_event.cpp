/*
 * Refuses every event by throwing, and becomes initialised only once the SDK component's own start
 * has completed.
 */
#include "ads_analytics/analytics/game_metrics_analytics_event.h"

#include <memory>

namespace pev {

void GameMetricsAnalyticsEvent::SendEvent(const EventData&) {
    throw std::logic_error(kNotImplemented);
}

tasks::Task<> GameMetricsAnalyticsEvent::InitializeInternalAsync() {
    if (!component_) throw std::runtime_error("GameMetricsAnalyticsEvent | No SDK component");
    auto alive = std::weak_ptr<int>(alive_);
    auto componentStart = component_->InitializeAsync();
    co_await componentStart;
    // The wait may outlast this object, so the token is tested before the member is written.
    if (!alive.expired()) SetIsInitialized(true);
}

}  // namespace pev
