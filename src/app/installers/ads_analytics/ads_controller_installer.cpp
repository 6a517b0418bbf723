#include "app/installers/ads_analytics/ads_controller_installer.h"

#include "ads_analytics/local_ads_controller.h"
#include "platform/di/container.h"

namespace pev {

void AdsControllerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LocalAdsController>().AsSingle();
}

}  // namespace pev
