/*
 * Binds three rewarded placements in two layers: the initializers that load each one's remote
 * rules, then the saved watch records. The records share the type RewardedAdDataModel and are told
 * apart by id, so a request for one has to name its id.
 */
#include "app/installers/ads_analytics/rewarded_ad_initializers_installer.h"

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void RewardedAdInitializersInstaller::InstallBindings(di::Container& Container) {
    // Only logged: binding goes on, and the unset reference is still handed to the pre-play
    // initializer.
    if (!rewardedAdPrePlayRewards)
        engine::Debug::LogError(
            "RewardedAdInitializersInstaller | No pre-play gifts are set; a watched pre-play "
            "video grants nothing.");
    // The gifts travel as an extra constructor argument behind the PathData; the other two
    // initializers take the PathData alone.
    BindingIdioms::BindRemoteDataInitializer<RewardedAdPrePlayInitializer>(
        Container, RewardedAdPrePlayInitializer::kPersistentFileName,
        RewardedAdPrePlayInitializer::kRemoteConfigKey,
        RewardedAdPrePlayInitializer::kResourcesFilePath, rewardedAdPrePlayRewards);
    BindingIdioms::BindRemoteDataInitializer<RewardedAdPlayOnInitializer>(
        Container, RewardedAdPlayOnInitializer::kPersistentFileName,
        RewardedAdPlayOnInitializer::kRemoteConfigKey,
        RewardedAdPlayOnInitializer::kResourcesFilePath);
    BindingIdioms::BindRemoteDataInitializer<RewardedAdLifeShopInitializer>(
        Container, RewardedAdLifeShopInitializer::kPersistentFileName,
        RewardedAdLifeShopInitializer::kRemoteConfigKey,
        RewardedAdLifeShopInitializer::kResourcesFilePath);
    // AsCached takes the place of the helper's AsSingle, because three bindings share one model
    // type and each needs its own instance. For example, the id RewardedAdLifeShopModel leads to
    // the Model of RewardedAdDataProviderLifeShop and to no other record.
    BindingIdioms::BindModelFromProvider<RewardedAdDataProviderLifeShop, RewardedAdDataModel>(
        Container)
        .WithId("RewardedAdLifeShopModel")
        .AsCached()
        .NonLazy();
    BindingIdioms::BindModelFromProvider<RewardedAdDataProviderPlayOn, RewardedAdDataModel>(
        Container)
        .WithId("RewardedAdPlayOnModel")
        .AsCached()
        .NonLazy();
    BindingIdioms::BindModelFromProvider<RewardedAdDataProviderPrePlay, RewardedAdDataModel>(
        Container)
        .WithId("RewardedAdPrePlayModel")
        .AsCached()
        .NonLazy();
}

}  // namespace pev
