/*
 * Registers the commit hash loader as a single created with the container, so it needs no first
 * request.
 */
#include "app/installers/core/commit_hash_loader_installer.h"

#include "platform/di/container.h"
#include "startup/version/commit_hash_loader.h"

namespace pev {

void CommitHashLoaderInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<CommitHashLoader>().AsSingle().NonLazy();
}

}  // namespace pev
