#include "app/installers/core/bundle_system_installer.h"

#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/bundles/concept_bundle_downloader.h"
#include "startup/bundles/level_bundle_downloader.h"
#include "startup/levels/level_content_key.h"
#include "ui/views/concept_references.h"

namespace pev {

void BundleSystemInstaller::InstallBindingsInParent(di::Container& parent) {
    parent.BindInterfacesAndSelfTo<LevelBundleDownloader>().AsSingle().NonLazy().WithArguments(
        LevelContentKey::Function());
    // The room list is a data asset the library keeps for the run: the downloader holds it
    // without owning it.
    ConceptReferenceHolder* holder = _conceptReferenceHolder.Get();
    if (!holder) {
        holder = engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
            ConceptReferenceHolder::kAssetName);
    }
    if (holder) {
        parent.BindInterfacesAndSelfTo<ConceptBundleDownloader>()
            .AsSingle()
            .NonLazy()
            .WithArguments(std::shared_ptr<IConceptRoomList>(std::shared_ptr<void>(), holder));
    } else {
        engine::Debug::LogError(kNoRoomList);
    }
    // The downloaders one after another, not in parallel.
    parent.BindInterfacesAndSelfTo<BundleDownloaderCollection>().AsSingle().NonLazy().WithArguments(
        false);
}

bool BundleSystemInstaller::MarkDoneWithoutParent() {
    engine::Debug::LogError(kNoParent);
    return false;
}

}  // namespace pev
