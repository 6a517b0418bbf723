/*
 * Registers two separate player models: the persisted one without an id, and a display one under
 * kUIPlayerDataId. The core and settings models, like the persisted one, are read from the Model
 * of their provider. The lambdas run when something resolves their type, not while bindings are
 * being made, so they may resolve other bindings.
 */
#include "foundation/installers/player_data_installer.h"

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/core_data_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_provider.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/models/settings_data_provider.h"
#include "foundation/save/save_file_names.h"

namespace pev {

void PlayerDataInstaller::InstallBindings(di::Container& Container) {
    // This provider is given the save file name; the display provider further down is built
    // without one.
    Container.Bind<PlayerDataProvider>().AsSingle().NonLazy().WithArguments(
        std::string(SaveFileNames::PlayerData));
    Container.Bind<PlayerData>()
        .FromResolveGetter<PlayerDataProvider>(&PlayerDataProvider::Model)
        .AsSingle();
    // A second provider of the same type: made by a factory (one object for this binding),
    // so it never shares the persisted provider's single instance.
    Container.Bind<PlayerDataProvider>()
        .WithId(kUIPlayerDataId)
        .FromMethod([](di::InjectionContext&) { return std::make_shared<PlayerDataProvider>(); })
        .AsCached()
        .NonLazy();
    Container.Bind<PlayerData>()
        .WithId(kUIPlayerDataId)
        .FromMethod([](di::InjectionContext& context) {
            // Both resolves depend on bindings made in this method: the display provider by its
            // id, and the persisted PlayerData without an id.
            auto& container = context.Container();
            std::shared_ptr<PlayerData> display =
                container.ResolveId<PlayerDataProvider>(kUIPlayerDataId)->Model;
            // Runs once, since the cached binding keeps the result.
            PlayerDataSynchronizer().Synchronize(*display, *container.Resolve<PlayerData>());
            return display;
        })
        .AsCached();
    Container.Bind<PlayerDataSynchronizer>().AsSingle();
    Container.Bind<CoreDataProvider>().AsSingle().NonLazy();
    Container.Bind<CoreDataModel>()
        .FromResolveGetter<CoreDataProvider>(&CoreDataProvider::Model)
        .AsSingle();
    Container.Bind<SettingsDataProvider>().AsSingle().NonLazy();
    Container.Bind<SettingsDataModel>()
        .FromResolveGetter<SettingsDataProvider>(&SettingsDataProvider::Model)
        .AsSingle();
}

}  // namespace pev
