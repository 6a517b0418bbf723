#include "app/scene_builders/main_scene_builder.h"

#include "app/installers/offers/banner_system_installers.h"
#include "app/scene_builders/level_loading_installers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "startup/boot/first_session_initialization_checker.h"
#include "startup/bundles/bundle_cache_cleaner.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {

void MainSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    context->AddComponent<BannerSystemMainSceneInstaller>();
    context->AddComponent<PevSceneContext>();

    // After an app update the content caches are emptied before anything is downloaded.
    engine::GameObject::Create("BundleCacheClearMono")->AddComponent<BundleCacheClearMono>();

    // The first-session check leaves through the scene loader, so the steps hung on scene
    // switches run for the first switch too. Both roads out of the boot lead to the map.
    auto* boot = engine::GameObject::Create("InitializationChecker");
    auto* checker = boot->AddComponent<FirstSessionInitializationChecker>();
    checker->minDelay = kMinDelay;
    checker->_loadScene = SceneNames::Map;

    // The start-up overlay, faded out once per run.
    if (auto* splash = engine::AssetLibrary::Instance().LoadTemplate(kSplashTemplate))
        splash->Instantiate();
}

}  // namespace pev
