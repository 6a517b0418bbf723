#include "app/installers/ads_analytics/rewarded_ads_installer.h"

#include "ads_analytics/rewarded/game_win_rewarded_event_handler.h"
#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"
#include "ads_analytics/rewarded/rewarded_campaign_system_controller.h"
#include "ads_analytics/rewarded_ad_pre_play.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "platform/di/container.h"

namespace pev {

void RewardedAdsInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<RewardedAdLifeShop>().AsSingle();
    // Not lazy: the cooldown must hear every watched life, also before a shop asks.
    Container.BindInterfacesAndSelfTo<RewardedCampaignSystemController>().AsSingle().NonLazy();
    Container.Bind<GameWinRewardedManager>().AsSingle();
    // Not lazy: it must hear the first win-screen grant, and it creates the manager, which
    // then decides its mode from the settings of the run's start.
    Container.Bind<GameWinRewardedEventHandler>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<RewardedAdPrePlay>().AsSingle();
}

}  // namespace pev
