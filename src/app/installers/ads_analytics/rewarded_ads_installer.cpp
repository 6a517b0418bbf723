#include "app/installers/ads_analytics/rewarded_ads_installer.h"

#include "ads_analytics/rewarded/game_win_rewarded_event_handler.h"
#include "ads_analytics/rewarded/rewarded_ad_campaign.h"
#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"
#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "platform/di/container.h"

namespace pev {

void RewardedAdsInstaller::InstallBindings(di::Container& Container) {
    // Project-wide: the pre-play mark is cleared when a scene load is asked for, so it never
    // outlives its level.
    Container.BindInterfacesAndSelfTo<RewardedAdPrePlay>().AsSingle();
    Container.Bind<RewardedAdPlayOnStep1>().AsSingle();
    Container.BindInterfacesAndSelfTo<RewardedAdLifeShop>().AsSingle();
    Container.Bind<RewardedAdCampaign>().AsSingle();
    Container.Bind<GameWinRewardedManager>().AsSingle();
    // Not lazy: it must hear the first win-screen grant, and it creates the manager, which
    // then decides its mode from the settings of the run's start.
    Container.Bind<GameWinRewardedEventHandler>().AsSingle().NonLazy();
}

void RewardedAdsGameSceneInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<RewardedAdGameWinCoin>().AsSingle();
}

}  // namespace pev
