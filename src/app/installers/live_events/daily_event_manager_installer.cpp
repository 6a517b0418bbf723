#include "app/installers/live_events/daily_event_manager_installer.h"

#include "live_events/daily_event/blank_daily_event_manager.h"
#include "platform/di/container.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

void DailyEventManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesTo<BlankDailyEventManager>().AsSingle();
}

}  // namespace pev
