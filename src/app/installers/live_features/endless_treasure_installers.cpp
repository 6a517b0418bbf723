/*
 * Registers the treasure's services in four steps: saved progress and its data controller, the
 * schedule and the live event, the system controller with its event handler, and the reminder.
 * Rows marked NonLazy are made while the container is built, so they work before any screen asks
 * for them. Order matters for the schedule, since the provider has to be started before the live
 * event is made.
 */
#include "app/installers/live_features/endless_treasure_installers.h"

#include "app/installers/binding_idioms.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/buttons/rewarded_ad_treasure.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "live_features/endless_treasure/notification/local_notification_endless_treasure.h"
#include "platform/di/container.h"

namespace pev {

void EndlessTreasureInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<EndlessTreasureDataController>().AsSingle().NonLazy();
    // The model comes out of its provider instead of being constructed by the container. The
    // returned binding is left lazy, so the model waits for its first request.
    BindingIdioms::BindModelFromProvider<EndlessTreasureDataProvider, EndlessTreasureDataModel>(
        Container);
}

void EndlessTreasureLiveEventInstaller::InstallBindings(di::Container& Container) {
    InstallEndlessTreasureBinds(Container);
}

void EndlessTreasureLiveEventInstaller::InstallEndlessTreasureBinds(di::Container& Container) {
    // Bound under an id, so a plain request for ILiveEventProvider does not match; whoever needs
    // this schedule must ask with the same kId.
    Container.Bind<ILiveEventProvider>()
        .WithId(EndlessTreasureLiveEventProvider::kId)
        .FromMethod([](di::InjectionContext& context) -> std::shared_ptr<ILiveEventProvider> {
            auto provider = context.Container().Instantiate<EndlessTreasureLiveEventProvider>(
                PathData(EndlessTreasureLiveEventProvider::kPersistentFileName,
                         EndlessTreasureLiveEventProvider::kRemoteConfigKey,
                         EndlessTreasureLiveEventProvider::kResourcesFilePath));
            // The cached or shipped schedule is read before the first wait, so the live
            // event made next reads a schedule.
            BindingIdioms::StartAndForget(*provider);
            // The container keeps this pointer as the single instance, which also keeps the
            // provider alive while its unawaited start is still running.
            return provider;
        })
        .AsSingle()
        .NonLazy();
    Container.Bind<EndlessTreasureLiveEvent>().AsSingle().NonLazy();
}

void EndlessTreasureSystemControllerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<EndlessTreasureSystemController>().AsSingle().NonLazy();
    // Nothing in this installer asks for the handler, so without NonLazy it would not exist until
    // some other object requested it.
    Container.Bind<EndlessTreasureEventHandler>().AsSingle().NonLazy();
    // Made on demand only: no flow of the treasure runs it.
    Container.Bind<RewardedAdTreasure>().AsSingle();
}

void LocalNotificationEndlessTreasureInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalNotificationEndlessTreasure>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
