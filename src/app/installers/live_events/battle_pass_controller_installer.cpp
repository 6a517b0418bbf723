/*
 * Binds the battle pass's remote definition, its controller and its saved model into one
 * container. The model is not constructed here: both of its contracts are answered by calling
 * Model on the single data provider.
 */
#include "app/installers/live_events/battle_pass_controller_installer.h"

#include "app/installers/binding_idioms.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_provider.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "platform/di/container.h"

namespace pev {

void BattlePassControllerInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<BattlePassInitializer>(
        Container, BattlePassInitializer::kPersistentFileName,
        BattlePassInitializer::kRemoteConfigKey, BattlePassInitializer::kResourcesFilePath);
    Container.BindInterfacesAndSelfTo<BattlePassController>().AsSingle().NonLazy();
    Container.Bind<BattlePassDataProvider>().AsSingle().NonLazy();
    Container.Bind<BattlePassDataModel>()
        .FromResolveGetter<BattlePassDataProvider>(&BattlePassDataProvider::Model)
        .AsSingle();
    // Uses the same getter on the same provider as the binding above, so code that needs only the
    // ownership question can depend on the interface and still be answered from the saved model.
    Container.Bind<IBattlePassOwnership>()
        .FromResolveGetter<BattlePassDataProvider>(&BattlePassDataProvider::Model)
        .AsSingle();
}

}  // namespace pev
