/*
 * Runs one launch report as a detached task started by the constructor: two waits in sequence,
 * each followed by one send. The launch token waits only for the attribution component, so a main
 * analytics start that fails or is slow does not hold it back; a failure of the component ends the
 * task before either send.
 */
#include "ads_analytics/attribution/attribution_app_open_and_ad_id_handler.h"

#include <stdexcept>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/sdk/attribution.h"
#include "startup/signals/event_data.h"

namespace pev {

AttributionAppOpenAndAdIDHandler::AttributionAppOpenAndAdIDHandler(
    di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
        attributionAnalyticsEvent,
    engine::Ref<AttributionSdkComponent> attributionSdkComponent,
    di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
        analyticsSdkInitializer,
    std::shared_ptr<IAnalyticsEvent> analyticsEvent)
    : _attributionAnalyticsEvent(attributionAnalyticsEvent.Get()),
      _attributionSdkComponent(attributionSdkComponent),
      _analyticsSdkInitializer(analyticsSdkInitializer.Get()),
      _analyticsEvent(std::move(analyticsEvent)) {
    TaskExtensions::FireAndForget(ReportLaunchAsync(_attributionAnalyticsEvent,
                                                    _attributionSdkComponent,
                                                    _analyticsSdkInitializer, _analyticsEvent));
}

// Holds its own references, so the report finishes even if the handler goes first.
tasks::Task<> AttributionAppOpenAndAdIDHandler::ReportLaunchAsync(
    std::shared_ptr<IAttributionAnalyticsEvent> attribution,
    engine::Ref<AttributionSdkComponent> component,
    std::shared_ptr<IInitializeAsync> analyticsSdkInitializer,
    std::shared_ptr<IAnalyticsEvent> analytics) {
    if (!component) throw std::runtime_error("AttributionAppOpenAndAdIDHandler | No component");
    auto componentStart = component->InitializeAsync();
    co_await componentStart;
    // The token is read only now, after the wait, from whichever table the back end then returns.
    attribution->SendEvent(EventData(attribution->TokenCollection().AppLaunch));
    auto analyticsStart = analyticsSdkInitializer->InitializeAsync();
    co_await analyticsStart;
    // The device id is asked of the SDK here, after both starts, rather than when the handler is
    // built. Only the string list is present, so PrimaryAnalyticsEvent would add no level
    // defaults.
    analytics->SendEvent(EventData(
        kAdIdEvent, EventData::StringList{{kAdIdParameter, sdk::IAttribution::Instance()->AdId()}},
        std::nullopt, std::nullopt));
}

}  // namespace pev
