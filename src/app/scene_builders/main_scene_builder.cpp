#include "app/scene_builders/main_scene_builder.h"

#include "app/installers/offers/banner_system_installers.h"
#include "app/installers/offers/offer_notification_installers.h"
#include "app/installers/offers/offer_system_main_scene_installer.h"
#include "app/scene_builders/level_loading_installers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "startup/boot/first_session_initialization_checker.h"
#include "startup/bundles/bundle_cache_cleaner.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

template <class TInstaller>
void AddOfferNotificationInstaller(engine::GameObject& context) {
    context.AddComponent<TInstaller>()->localNotificationContentBaseSo =
        engine::Ref<LocalNotificationContentBaseSo>(
            engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
                TInstaller::kDefaultContent));
}

void AddOfferNotificationInstallers(engine::GameObject& context) {
    AddOfferNotificationInstaller<BuyOneGetTwoNotificationInstaller>(context);
    AddOfferNotificationInstaller<ChooseOneNotificationInstaller>(context);
    AddOfferNotificationInstaller<EnchantedPathNotificationInstaller>(context);
    AddOfferNotificationInstaller<GrowingNotificationInstaller>(context);
    AddOfferNotificationInstaller<PickOneBuyAllNotificationInstaller>(context);
    AddOfferNotificationInstaller<TraditionalNotificationInstaller>(context);
}

}  // namespace

void MainSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    context->AddComponent<BannerSystemMainSceneInstaller>();
    // The offers for the whole run, then their notifications, which need the kind controllers.
    context->AddComponent<OfferSystemMainSceneInstaller>()->LoadShippedMapButtons();
    AddOfferNotificationInstallers(*context);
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
