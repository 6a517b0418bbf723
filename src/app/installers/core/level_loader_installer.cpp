/*
 * Binds one level loader for ScriptableLevelVared3A into the parent container, passing the content
 * key function as an explicit argument rather than a container lookup.
 */
#include "app/installers/core/level_loader_installer.h"

#include "gameplay/level/scriptable_level_vared3a.h"
#include "startup/levels/level_content_key.h"
#include "startup/levels/level_loader.h"

namespace pev {

void LevelLoaderInstaller::InstallBindingsInParent(di::Container& parent) {
    parent.BindInterfacesAndSelfTo<LevelLoader<ScriptableLevelVared3A>>()
        .AsSingle()
        .NonLazy()
        .WithArguments(LevelContentKey::Function());
}

}  // namespace pev
