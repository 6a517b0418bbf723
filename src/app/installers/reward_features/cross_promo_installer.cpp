/*
 * Binds the cross promotion's saved model, its controller and two remote-data initializers into
 * the given container. The in-game data asset is optional: an empty reference is logged, and the
 * installation goes on with it.
 */
#include "app/installers/reward_features/cross_promo_installer.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "reward_features/cross_promo/cross_promo_data_controller.h"

namespace pev {

void CrossPromoInstaller::InstallBindings(di::Container& Container) {
    // No NonLazy here, unlike the controller below, so this line by itself does not ask for the
    // model at start-up.
    BindingIdioms::BindModelFromProvider<CrossPromoDataProvider, CrossPromoDataModel>(Container);
    // Without the asset every game shows without art or texts; the rules still hold.
    if (!_crossPromoInGameDataSo)
        engine::Debug::LogError("CrossPromoInstaller | no in-game data: games show without art");
    Container.BindInterfacesAndSelfTo<CrossPromoDataController>()
        .AsSingle()
        .NonLazy()
        .WithArguments(_crossPromoInGameDataSo);
    // The level data and the promotion data are separate documents, each with its own file, key
    // and fallback path taken from its initializer's constants.
    BindingIdioms::BindRemoteDataInitializer<CrossPromoLevelInitializer>(
        Container, CrossPromoLevelInitializer::kPersistentFileName,
        CrossPromoLevelInitializer::kRemoteConfigKey,
        CrossPromoLevelInitializer::kResourcesFilePath);
    BindingIdioms::BindRemoteDataInitializer<CrossPromoDataInitializer>(
        Container, CrossPromoDataInitializer::kPersistentFileName,
        CrossPromoDataInitializer::kRemoteConfigKey, CrossPromoDataInitializer::kResourcesFilePath);
}

}  // namespace pev
