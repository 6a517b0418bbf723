/*
 * Binds the win streak from its data upwards: the remote document, then the saved model, then the
 * four services that work with the feature at run time.
 */
#include "app/installers/live_events/win_streak_installer.h"

#include "app/installers/binding_idioms.h"
#include "foundation/models/win_streak_data_provider.h"
#include "live_events/win_streak/analytics/win_streak_event_handler.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/di/container.h"

namespace pev {

void WinStreakInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<WinStreakInitializer>(
        Container, WinStreakInitializer::kPersistentFileName,
        WinStreakInitializer::kRemoteConfigKey, WinStreakInitializer::kResourcesFilePath);
    // The returned binding is left without NonLazy, so the model itself is resolved on first
    // request.
    BindingIdioms::BindModelFromProvider<WinStreakDataProvider, WinStreakDataModel>(Container);
    // Nothing in this installer asks for these four services, so NonLazy is what brings each of
    // them into being with the container.
    Container.Bind<WinStreakDataController>().AsSingle().NonLazy();
    Container.Bind<WinStreakSystemController>().AsSingle().NonLazy();
    Container.Bind<WinStreakEventHandler>().AsSingle().NonLazy();
    Container.Bind<WinStreakAudioController>().AsSingle().NonLazy();
}

}  // namespace pev
