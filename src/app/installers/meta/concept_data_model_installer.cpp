/*
 * Binds the provider of the saved decoration progress, then exposes the model it holds under two
 * types.
 */
#include "app/installers/meta/concept_data_model_installer.h"

#include "foundation/models/concept_data_model.h"
#include "foundation/models/concept_data_provider.h"
#include "platform/di/container.h"

namespace pev {

void ConceptDataModelInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ConceptDataProvider>().AsSingle().NonLazy();
    // The getter reads Model from the single provider, so both rows lead to its model and neither
    // makes another.
    Container.Bind<ConceptDataModel>()
        .FromResolveGetter<ConceptDataProvider>(&ConceptDataProvider::Model)
        .AsSingle()
        .NonLazy();
    Container.Bind<IConceptDataModel>()
        .FromResolveGetter<ConceptDataProvider>(&ConceptDataProvider::Model)
        .AsSingle();
}

}  // namespace pev
