/*
 * Binds the daily event's remote schedule first and its saved progress second. The schedule's
 * initializer receives a persistent file name, a remote config key and a resources path.
 */
#include "app/installers/live_events/daily_event_event_installer.h"

#include "app/installers/binding_idioms.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/models/daily_event_data_provider.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "platform/di/container.h"

namespace pev {

void DailyEventEventInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<DailyEventInitializer>(
        Container, DailyEventInitializer::kPersistentFileName,
        DailyEventInitializer::kRemoteConfigKey, DailyEventInitializer::kResourcesFilePath);
    // NonLazy applies to the binding the helper returns, so the model is resolved during the build
    // too.
    BindingIdioms::BindModelFromProvider<DailyEventDataProvider, DailyEventDataModel>(Container)
        .NonLazy();
}

}  // namespace pev
