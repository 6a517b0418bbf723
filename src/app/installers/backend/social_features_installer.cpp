/*
 * Binds the global leaderboard's services to be created with the container, and starts filling the
 * shared record metadata as soon as that object is instantiated.
 */
#include "app/installers/backend/social_features_installer.h"

#include "backend/social/global_leaderboard_game_win_handler.h"
#include "backend/social/leaderboard_record_metadata.h"
#include "foundation/async/task_extensions.h"
#include "platform/di/container.h"

namespace pev {

void SocialFeaturesInstaller::InstallBindings(di::Container& Container) {
    // Looked up during installation, so only bindings made by earlier installers can be found
    // here.
    _client = Container.TryResolve<server::IClient>();
    _nakamaSystem = Container.TryResolve<NakamaSystem>();
    Container.Bind<TimeZoneData>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<GlobalLeaderboardGameWinHandler>()
        .AsSingle()
        .NonLazy()
        .WithArguments(kMinScore);
    Container.Bind<LeaderboardRecordMetadataFactory>().AsSingle().NonLazy();
    // The one metadata object of the project; its display name arrives once the session is up.
    auto metadata = std::make_shared<LeaderboardRecordMetadata>();
    di::Container* container = &Container;
    Container.Bind<LeaderboardRecordMetadata>()
        .FromInstance(metadata)
        .AsSingle()
        .NonLazy()
        .OnInstantiated([container, metadata](LeaderboardRecordMetadata&) {
            // Resolved inside the callback rather than while installing, when the factory's own
            // dependencies might not be bound yet. The task gets the shared pointer, so the
            // metadata stays alive until the update ends.
            auto factory = container->Resolve<LeaderboardRecordMetadataFactory>();
            TaskExtensions::FireAndForget(factory->UpdateAsync(metadata));
        });
}

}  // namespace pev
