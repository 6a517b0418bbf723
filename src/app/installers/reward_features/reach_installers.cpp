/*
 * Each of the two installers binds a remote-data initializer, using the names its class declares,
 * and a controller for the same track. The tracks share no state here, so a scene can install
 * either one alone.
 */
#include "app/installers/reward_features/reach_installers.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "reward_features/level_reach/level_reach_controller.h"
#include "reward_features/level_reach/level_reach_data.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "reward_features/star_reach/star_reach_data.h"

namespace pev {

void StarReachSystemInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<StarReachInitializer>(
        Container, StarReachInitializer::kPersistentFileName,
        StarReachInitializer::kRemoteConfigKey, StarReachInitializer::kResourcesFilePath);
    // Adding NonLazy would create the controller together with the container and move its
    // level-start count to that earlier moment.
    Container.BindInterfacesAndSelfTo<StarReachController>().AsSingle();
}

void LevelReachSystemInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<LevelReachInitializer>(
        Container, LevelReachInitializer::kPersistentFileName,
        LevelReachInitializer::kRemoteConfigKey, LevelReachInitializer::kResourcesFilePath);
    // Its interfaces and its own type lead to one shared instance.
    Container.BindInterfacesAndSelfTo<LevelReachController>().AsSingle();
}

}  // namespace pev
