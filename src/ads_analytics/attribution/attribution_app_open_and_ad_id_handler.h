#pragma once

#include <memory>

#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "foundation/async/i_initialize_async.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Reports the app's launch once per start: the launch token to the attribution back end once
// the attribution component has started, then, once the main analytics SDK has, the
// attribution device id to the default back end. A failed wait ends the report.
class AttributionAppOpenAndAdIDHandler {
  public:
    static constexpr const char* kAdIdEvent = "AdjustAdID";
    static constexpr const char* kAdIdParameter = "adID";

    PEV_INJECT(AttributionAppOpenAndAdIDHandler,
               di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
                   attributionAnalyticsEvent,
               engine::Ref<AttributionSdkComponent> attributionSdkComponent,
               di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
                   analyticsSdkInitializer,
               std::shared_ptr<IAnalyticsEvent> analyticsEvent);

  private:
    static tasks::Task<> ReportLaunchAsync(
        std::shared_ptr<IAttributionAnalyticsEvent> attribution,
        engine::Ref<AttributionSdkComponent> component,
        std::shared_ptr<IInitializeAsync> analyticsSdkInitializer,
        std::shared_ptr<IAnalyticsEvent> analytics);

    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalyticsEvent;
    engine::Ref<AttributionSdkComponent> _attributionSdkComponent;
    std::shared_ptr<IInitializeAsync> _analyticsSdkInitializer;
    std::shared_ptr<IAnalyticsEvent> _analyticsEvent;
};

}  // namespace pev
