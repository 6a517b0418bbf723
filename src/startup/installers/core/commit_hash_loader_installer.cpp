/*
 * Registers the installer type by name during static initialisation and, when installed, binds one
 * commit hash loader.
 */
#include "startup/installers/core/commit_hash_loader_installer.h"

#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "startup/version/commit_hash_loader.h"

namespace pev {
namespace {

// The comma expression runs the registration and then yields true, which gives the constant its
// value.
[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<CommitHashLoaderInstaller>("CommitHashLoaderInstaller"), true);

}  // namespace

void CommitHashLoaderInstaller::InstallBindings(di::Container& Container) {
    // NonLazy creates the loader even if nothing ever asks for it.
    Container.Bind<CommitHashLoader>().AsSingle().NonLazy();
}

}  // namespace pev
