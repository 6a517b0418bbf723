#include "app/installers/ui/ui_neighbour_services_installer.h"

#include "backend/user_reporting_script.h"
#include "economy/inout/local_in_out_controller.h"
#include "platform/di/container.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/services/silent_audio_controller.h"

namespace pev {

void UiNeighbourServicesInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<InOutController<ConsumableData>>()
        .To<LocalConsumableInOutController>()
        .AsSingle()
        .IfNotBound();
    Container.Bind<IUserReportingScript>().To<UserReportingScript>().AsSingle().IfNotBound();
    // The project's rewarded-ad settings, when there are some, serve every scene.
    if (!Container.HasBinding<RewardedAdsRemoteConfigManager>())
        Container.Bind<RewardedAdsRemoteConfigManager>().AsSingle();
    // The project's attribution back end, when there is one, serves every scene: a scene of
    // its own would hide what the level reports.
    if (!Container.HasBindingId<IAttributionAnalyticsEvent>(
            IAttributionAnalyticsEvent::kAttributionId))
        Container.Bind<IAttributionAnalyticsEvent>()
            .To<LocalAttributionAnalyticsEvent>()
            .AsSingle()
            .WithId(IAttributionAnalyticsEvent::kAttributionId);
    // The project's default analytics back end, when there is one, serves every scene.
    if (!Container.HasBinding<IAnalyticsEvent>())
        Container.Bind<IAnalyticsEvent>().To<LocalAnalyticsEvent>().AsSingle();
    // The app's sound service, when there is one, is the project's; never shadow it.
    if (!Container.HasBinding<AudioController>())
        Container.Bind<AudioController>().To<SilentAudioController>().AsSingle();
}

}  // namespace pev
