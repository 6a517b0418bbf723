#include "app/installers/purchases/remove_ads_initializer_installer.h"

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "platform/di/container.h"

namespace pev {

void RemoveAdsInitializerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<OnInterstitialShownActions>().AsSingle().NonLazy();
}

}  // namespace pev
