/*
 * Binds the level-change loader into the parent container as one instance, reachable by its own
 * type and its interfaces.
 */
#include "app/installers/core/on_current_level_change_load_scriptable_level_installer.h"

#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"

namespace pev {

void OnCurrentLevelChangeLoadScriptableLevelInstaller::InstallBindingsInParent(
    di::Container& parent) {
    parent.BindInterfacesAndSelfTo<OnCurrentLevelChangedLoadScriptableLevelVared3A>()
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
