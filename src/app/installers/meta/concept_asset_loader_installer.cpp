/*
 * Binds one ConceptAssetLoader, made with the container rather than on first use, and passes it
 * this installer's _conceptReferenceHolder as an argument.
 */
#include "app/installers/meta/concept_asset_loader_installer.h"

#include "meta/loading/concept_asset_loader.h"
#include "platform/di/container.h"
#include "ui/views/concept_references.h"

namespace pev {

void ConceptAssetLoaderInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ConceptAssetLoader>().AsSingle().NonLazy().WithArguments(
        _conceptReferenceHolder);
}

}  // namespace pev
