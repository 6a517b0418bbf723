#include "app/installers/live_features/rewarded_campaign_system_installer.h"

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "app/installers/binding_idioms.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "platform/di/container.h"

namespace pev {

void RewardedCampaignSystemInstaller::InstallBindings(di::Container& Container) {
    using Initializer = RewardedCampaignUnlockablesInitializer;
    BindingIdioms::BindRemoteDataInitializer<Initializer>(
        Container, Initializer::kPersistentFileName, Initializer::kRemoteConfigKey,
        Initializer::kResourcesFilePath);
    // The models are lazy; their providers are not, so the files are read at build time.
    BindingIdioms::BindModelFromProvider<RewardedCampaignDataProvider, RewardedCampaignDataModel>(
        Container);
    BindingIdioms::BindModelFromProvider<RewardedBannerDataProvider, RewardedBannerDataModel>(
        Container);
    Container.Bind<RewardedCampaignUnlockablesSystem>().AsSingle().NonLazy();
    // Not lazy: it must hear every watched ad and life, also before a popup or shop asks.
    Container.BindInterfacesAndSelfTo<RewardedCampaignSystemController>().AsSingle().NonLazy();
}

}  // namespace pev
