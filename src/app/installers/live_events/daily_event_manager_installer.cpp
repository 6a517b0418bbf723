/*
 * Binds the daily event manager in either case, and the kinds catalogue only when one is set.
 */
#include "app/installers/live_events/daily_event_manager_installer.h"

#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void DailyEventManagerInstaller::InstallBindings(di::Container& Container) {
    // Stays above the catalogue check, because the early return below would otherwise skip it.
    Container.BindInterfacesAndSelfTo<DailyEventManager>().AsSingle();
    // Without the catalogue the manager still runs, with every event closed.
    if (!dailyEventTypesPlaceHolder) {
        engine::Debug::LogError(kNoCatalogue, this);
        return;
    }
    Container.Bind<DailyEventTypesPlaceHolder>()
        .FromInstance(dailyEventTypesPlaceHolder)
        .AsSingle()
        .NonLazy();
    // The catalogue already exists, so the container does not construct it; queuing it is how its
    // own dependencies get injected.
    Container.QueueForInject(dailyEventTypesPlaceHolder);
}

}  // namespace pev
