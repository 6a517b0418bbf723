/*
 * Binds two separate analytics back ends as eager singles: a plain request for IAnalyticsEvent
 * gets the local file one, while the attribution one is requested by its own interface together
 * with kAttributionId.
 */
#include "app/installers/ads_analytics/analytics_event_installer.h"

#include "ads_analytics/attribution_analytics_event.h"
#include "ads_analytics/local_file_analytics_event.h"
#include "platform/di/container.h"

namespace pev {

void AnalyticsEventInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<IAnalyticsEvent>().To<LocalFileAnalyticsEvent>().AsSingle().NonLazy();
    Container.Bind<IAttributionAnalyticsEvent>()
        .To<AttributionAnalyticsEvent>()
        .AsSingle()
        .WithId(IAttributionAnalyticsEvent::kAttributionId)
        .NonLazy();
}

}  // namespace pev
