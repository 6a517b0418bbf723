/*
 * Binds the shop rewards: the remote data initializer, the track's manager, and the saved state
 * through its provider. The manager is also reachable by its interfaces, the provider and the
 * model by their own types only.
 */
#include "app/installers/reward_features/shop_rewards_installer.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "reward_features/shop_rewards/data/shop_rewards_data.h"
#include "reward_features/shop_rewards/data/shop_rewards_data_model.h"
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"

namespace pev {

void ShopRewardsInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<ShopRewardsInitializer>(
        Container, ShopRewardsInitializer::kPersistentFileName,
        ShopRewardsInitializer::kRemoteConfigKey, ShopRewardsInitializer::kResourcesFilePath);
    Container.BindInterfacesAndSelfTo<ShopRewardsManager>().AsSingle().NonLazy();
    Container.Bind<ShopRewardsDataProvider>().AsSingle().NonLazy();
    // Read through the provider's Model, so there is no separate copy of the state to keep in
    // step. This row is lazy, while the provider is not.
    Container.Bind<ShopRewardsDataModel>()
        .FromResolveGetter<ShopRewardsDataProvider>(&ShopRewardsDataProvider::Model)
        .AsSingle();
}

}  // namespace pev
