/*
 * Binds the item counter under its own type and its interfaces, as one instance that needs no
 * first request.
 */
#include "app/installers/live_events/daily_event_gameplay_installer.h"

#include "live_events/daily_event/daily_event_gameplay_provider.h"
#include "platform/di/container.h"

namespace pev {

void DailyEventGameplayInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<DailyEventGameplayProvider>().AsSingle().NonLazy();
}

}  // namespace pev
