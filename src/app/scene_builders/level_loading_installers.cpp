#include "app/scene_builders/level_loading_installers.h"

#include "app/installers/core/bundle_system_installer.h"
#include "app/installers/core/level_loader_installer.h"
#include "app/installers/core/on_current_level_change_load_scriptable_level_installer.h"
#include "platform/engine/game_object.h"

namespace pev {

void AddLevelLoadingInstallers(engine::GameObject& sceneContextObject) {
    sceneContextObject.AddComponent<BundleSystemInstaller>();
    // The loader before the level-change loader, which takes it in its constructor.
    sceneContextObject.AddComponent<LevelLoaderInstaller>();
    sceneContextObject.AddComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>();
}

}  // namespace pev
