/*
 * Clones the gameplay duration counter from its template while the container is built and keeps
 * that one clone alive across scene loads.
 */
#include "app/installers/ads_analytics/ua_custom_events_installer.h"

#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/game_object.h"

namespace pev {

void UACustomEventsInstaller::InstallBindings(di::Container& Container) {
    // The template reference is captured by value, so the factory does not reach back into the
    // installer when it runs.
    Container.Bind<GameplayDurationCounter>()
        .FromMethod([prefab = _gameplayDurationCounter](di::InjectionContext& context) {
            auto* counter = di::ContainerExtensions::InstantiatePrefab<GameplayDurationCounter>(
                context.Container(), prefab);
            // One counter for the whole run.
            if (counter) engine::Object::KeepAcrossSceneLoads(counter->gameObject());
            return counter;
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
