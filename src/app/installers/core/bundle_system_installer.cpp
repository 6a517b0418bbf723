#include "app/installers/core/bundle_system_installer.h"

#include "platform/engine/debug.h"
#include "startup/bundles/bundle_downloader_collection.h"

namespace pev {

void BundleSystemInstaller::InstallBindingsInParent(di::Container& parent) {
    // The downloaders one after another, not in parallel.
    parent.BindInterfacesAndSelfTo<BundleDownloaderCollection>().AsSingle().NonLazy().WithArguments(
        false);
}

bool BundleSystemInstaller::MarkDoneWithoutParent() {
    engine::Debug::LogError(kNoParent);
    return false;
}

}  // namespace pev
