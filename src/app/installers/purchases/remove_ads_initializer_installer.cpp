/*
 * Binds the remove-ads services: the interstitial count, the remote data initializer, the
 * entitlement service and the saved campaign model taken from its provider.
 */
#include "app/installers/purchases/remove_ads_initializer_installer.h"

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "purchases/remove_ads/remove_ads.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "purchases/remove_ads/remove_ads_remote_data.h"

namespace pev {

void RemoveAdsInitializerInstaller::InstallBindings(di::Container& Container) {
    // Made with the container, so it is in place before anyone asks for it.
    Container.Bind<OnInterstitialShownActions>().AsSingle().NonLazy();
    BindingIdioms::BindRemoteDataInitializer<RemoveAdsInitializer>(
        Container, RemoveAdsInitializer::kPersistentFileName,
        RemoveAdsInitializer::kRemoteConfigKey, RemoveAdsInitializer::kResourcesFilePath);
    Container.BindInterfacesAndSelfTo<RemoveAds>().AsSingle().NonLazy();
    // The idiom returns its binding, so NonLazy can be added here; without it the model would wait
    // for its first user.
    BindingIdioms::BindModelFromProvider<RemoveAdsDataProvider, RemoveAdsDataModel>(Container)
        .NonLazy();
}

}  // namespace pev
