/*
 * Binds the provider as a single object and TutorialDataModel as whatever that provider's Model
 * yields, so consumers of either type end up with the same model.
 */
#include "app/installers/tutorial/tutorial_data_model_installer.h"

#include "foundation/models/tutorial_data_model.h"
#include "foundation/models/tutorial_data_provider.h"
#include "platform/di/container.h"

namespace pev {

void TutorialDataModelInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<TutorialDataProvider>().AsSingle().NonLazy();
    Container.Bind<TutorialDataModel>()
        .FromResolveGetter<TutorialDataProvider>(&TutorialDataProvider::Model)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
