#include "startup/scene_builders/level_loading_installers.h"

#include "platform/engine/game_object.h"
#include "startup/installers/core/bundle_system_installer.h"
#include "startup/installers/core/level_loader_installer.h"
#include "startup/installers/core/on_current_level_change_load_scriptable_level_installer.h"

namespace pev {

void AddLevelLoadingInstallers(engine::GameObject& sceneContextObject) {
    sceneContextObject.AddComponent<BundleSystemInstaller>();
    // The loader before the level-change loader, which takes it in its constructor.
    sceneContextObject.AddComponent<LevelLoaderInstaller>();
    sceneContextObject.AddComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>();
}

}  // namespace pev
