/*
 * Registers the daily reward: a remote data initializer for the table, seven rule and event
 * objects made with the container, and the saved calendar taken from its provider. The reminder
 * has its own installer below, so it can be installed separately.
 */
#include "app/installers/reward_features/daily_reward_installers.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "reward_features/daily_reward/controller/daily_reward_analytics_event_handler.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "reward_features/daily_reward/model/daily_reward_data.h"
#include "reward_features/daily_reward/model/daily_reward_data_model.h"
#include "reward_features/daily_reward/notification/local_notification_daily_reward.h"

namespace pev {

void DailyRewardInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<DailyRewardInitializer>(
        Container, DailyRewardInitializer::kPersistentFileName,
        DailyRewardInitializer::kRemoteConfigKey, DailyRewardInitializer::kResourcesFilePath);
    // This row and the six after it bind concrete types only, so these objects cannot be requested
    // through an interface.
    Container.Bind<DailyRewardManager>().AsSingle().NonLazy();
    Container.Bind<DailyRewardConsumableDataHandler>().AsSingle().NonLazy();
    Container.Bind<DailyRewardStreakController>().AsSingle().NonLazy();
    Container.Bind<DailyRewardBigPackageController>().AsSingle().NonLazy();
    Container.Bind<DailyRewardEventHandler>().AsSingle().NonLazy();
    Container.Bind<DailyRewardTimeController>().AsSingle().NonLazy();
    Container.Bind<DailyRewardAnalyticsEventHandler>().AsSingle().NonLazy();
    // NonLazy is not added to this row; an object that depends on the model still causes it to be
    // resolved.
    BindingIdioms::BindModelFromProvider<DailyRewardDataProvider, DailyRewardDataModel>(Container);
}

void LocalNotificationDailyRewardInstaller::InstallBindings(di::Container& Container) {
    // The content travels as an argument to this one notification, so it needs no binding of its
    // own that others could pick up.
    Container.BindInterfacesAndSelfTo<LocalNotificationDailyReward>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
