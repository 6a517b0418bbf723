/*
 * Creates the connectors between subsystems as singles of the project container. Each row is
 * NonLazy because a connector is there to react to others and nothing in this installer requests
 * one; left lazy, it could stay unmade and its two sides would not be linked. Binding the
 * interfaces along with the class lets the container find each connector through them, for example
 * to dispose of it.
 */
#include "app/installers/middle_men/middle_men_installer.h"

#include "ads_analytics/handlers/battle_pass_event_handler.h"
#include "ads_analytics/middle_men/analytics_user_property_middle_man.h"
#include "ads_analytics/middle_men/deep_link_middle_man.h"
#include "ads_analytics/middle_men/sound_controller_for_ads_middle_man.h"
#include "backend/contact/user_reporting_middle_men.h"
#include "backend/sync/nakama_authentication_middle_man.h"
#include "economy/life/battle_pass_life_system_middle_man.h"
#include "economy/life/life_controller.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "purchases/ads/banner_ads_controller_middle_man.h"

namespace pev {

void MiddleMenInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<DeepLinkMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<SoundControllerForAdsMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<NakamaAuthenticationMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<AnalyticsUserPropertyMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<BattlePassLifeSystemMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<BattlePassEventHandler>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<BannerAdsControllerMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<UserReportingAndPopupManagerMiddleMan>().AsSingle().NonLazy();
}

}  // namespace pev
