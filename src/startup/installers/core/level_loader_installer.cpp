/*
 * Registers its installer by name and binds the level loader for ScriptableLevelVared3A into the
 * parent container, so the binding is not confined to the installer's own.
 */
#include "startup/installers/core/level_loader_installer.h"

#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/injectable_registry.h"
#include "startup/installers/core/level_content_key.h"
#include "startup/levels/level_loader.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<LevelLoaderInstaller>("LevelLoaderInstaller"), true);

}  // namespace

void LevelLoaderInstaller::InstallBindingsInParent(di::Container& parent) {
    // The key function becomes the loader's getLevelName argument. Binding the interfaces too
    // exposes the loader as IDisposable, the route by which its handles are released.
    parent.BindInterfacesAndSelfTo<LevelLoader<ScriptableLevelVared3A>>()
        .AsSingle()
        .NonLazy()
        .WithArguments(LevelContentKey::Function());
}

}  // namespace pev
