/*
 * Binds the play-on logic of the level scene in two installers. The first registers the price
 * data, then the controller with its extra items and the price provider. The second binds one
 * rewarded manager for a timeout and one for running out of space, both made with the container.
 */
#include "app/installers/levelend/play_on_installers.h"

#include "app/installers/binding_idioms.h"
#include "levelend/play_on/play_on_price_provider.h"
#include "levelend/play_on/play_on_rewarded_managers.h"
#include "levelend/play_on/vared3a_play_on_controller.h"
#include "levelend/play_on/vared3a_play_on_initializer.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void Vared3APlayOnInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<Vared3APlayOnInitializer>(
        Container, Vared3APlayOnInitializer::kPersistentFileName,
        Vared3APlayOnInitializer::kRemoteConfigKey, Vared3APlayOnInitializer::kResourcesFilePath);
    // A missing asset does not stop the setup: the controller below is still bound and receives
    // the empty reference.
    if (!extraItemsHolder)
        engine::Debug::LogError(
            "Vared3APlayOnInstaller | No extra-items asset is set; a play-on drops no items.");
    Container.BindInterfacesAndSelfTo<Vared3APlayOnController>().AsSingle().NonLazy().WithArguments(
        extraItemsHolder);
    Container.Bind<IPlayOnPriceProvider>().To<Vared3APlayOnPriceProvider>().AsSingle().NonLazy();
}

// Both managers take the same two tags, step one first; the tags are plain strings, so a swap
// would still compile.
void PlayOnRewardedInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<PlayOnRewardedManagerVared3ATimeout>()
        .AsSingle()
        .NonLazy()
        .WithArguments(std::string(kStepOneTag), std::string(kStepTwoTag));
    Container.BindInterfacesAndSelfTo<PlayOnRewardedManagerVared3AOutOfSpace>()
        .AsSingle()
        .NonLazy()
        .WithArguments(std::string(kStepOneTag), std::string(kStepTwoTag));
}

}  // namespace pev
