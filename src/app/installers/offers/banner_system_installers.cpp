/*
 * Spreads the banner services over two lifetimes. Configuration, saved state and the data
 * converter go into the project container and last for the run, while the controller and its event
 * handler are bound again in each map or level scene.
 */
#include "app/installers/offers/banner_system_installers.h"

#include "app/installers/binding_idioms.h"
#include "offers/analytics/banner_system_event_handler.h"
#include "offers/banners/banners_config.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_data_model.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/di/container.h"

namespace pev {
namespace {

// Shared by the map and level installers, so both scenes get the same pair of services.
void BindBannerSceneServices(di::Container& container) {
    container.BindInterfacesAndSelfTo<BannersSystemController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<BannerSystemEventHandler>().AsSingle().NonLazy();
}

}  // namespace

void BannerSystemProjectInstaller::InstallBindings(di::Container& Container) {
    BindBanners(Container);
}

void BannerSystemProjectInstaller::BindBanners(di::Container& Container) {
    const OfferConfigPath& path = kBannersConfigPath;
    BindingIdioms::BindRemoteDataInitializer<BannersInitializer>(
        Container, path.PersistentFileName, path.RemoteConfigKey, path.ResourcesFilePath);
    // Takes the same path set as the initializer above, so both work with the same file, remote
    // key and shipped resource.
    Container.Bind<BannersCurrentDataProvider>().AsSingle().NonLazy().WithArguments(
        path.ToPathData());
    // NonLazy applies to the model itself, so the saved state is loaded at build and not at the
    // first request.
    BindingIdioms::BindModelFromProvider<BannersDataProvider, BannersDataModel>(Container)
        .NonLazy();
}

void BannerSystemMainSceneInstaller::InstallBindingsInParent(di::Container& parent) {
    parent.Bind<BannersDataConverter>().AsSingle().NonLazy();
}

void BannerSystemMapSceneInstaller::InstallBindings(di::Container& Container) {
    BindBannerSceneServices(Container);
}

void BannerSystemGameSceneInstaller::InstallBindings(di::Container& Container) {
    BindBannerSceneServices(Container);
}

}  // namespace pev
