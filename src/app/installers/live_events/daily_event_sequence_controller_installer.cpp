/*
 * Two installers bind an editor-set sequence controller as a single instance, and each logs an
 * error and binds nothing when its reference is unset. The first also binds a starter, the second
 * the controller alone.
 */
#include "app/installers/live_events/daily_event_sequence_controller_installer.h"

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void DailyEventSequenceControllerInstaller::InstallBindings(di::Container& Container) {
    if (!dailyEventSequenceController) {
        engine::Debug::LogError(kNoController, this);
        return;
    }
    Container.Bind<DailyEventSequenceController>()
        .FromInstance(dailyEventSequenceController)
        .AsSingle();
    // The early return above means this installer makes a starter only where it has also bound a
    // controller.
    Container.Bind<DailyEventSequenceStarter>().AsSingle().NonLazy();
}

void MapSequenceElementInstaller::InstallBindings(di::Container& Container) {
    if (!dailyEventSequenceController) {
        engine::Debug::LogError(kNoController, this);
        return;
    }
    Container.Bind<DailyEventSequenceController>()
        .FromInstance(dailyEventSequenceController)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
