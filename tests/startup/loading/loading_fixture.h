#pragma once

#include <memory>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/time_span.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_names.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev::test {

// The shipped loading screen in a running world: a container with the signal bus and the
// scene loader, the core model and the fade hub, the boot scene loaded, and the screen cloned
// through the container.
class LoadingWorld {
  public:
    static constexpr const char* kLoadingScreenKey = "loading/LoadingScreen";

    LoadingWorld() {
        engine::RegisterUiTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterRenderingTypes();
        tween::RegisterTweenEnums();
        SyncContextUtil::Initialize();
        di::SignalBusInstaller::Install(*container);
        container->Bind<SceneLoader>().FromInstance(sceneLoader);
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<LoadingEffectEventHandler>().FromInstance(hub);
        world.Scenes().RegisterScene(SceneNames::Main, [](engine::Scene) {});
        world.Scenes().LoadScene(SceneNames::Main);
        world.RunFrame();
    }
    ~LoadingWorld() { container->Dispose(); }
    LoadingWorld(const LoadingWorld&) = delete;
    LoadingWorld& operator=(const LoadingWorld&) = delete;

    // A clone of the shipped loading screen, injected by the container.
    LoadingScreenController* InstantiateLoadingScreen() {
        engine::ObjectTemplate* screen =
            engine::AssetLibrary::Instance().LoadTemplate(kLoadingScreenKey);
        if (!screen) return nullptr;
        engine::GameObject* copy = container->InstantiatePrefab(*screen);
        return copy ? copy->GetComponent<LoadingScreenController>() : nullptr;
    }

    // The loading screen animator's current state ("Opened", "Closing", "Closed", "Opening").
    static std::string State(const LoadingScreenController& screen) {
        for (const char* name : {"Opened", "Closing", "Closed", "Opening"}) {
            if (screen.animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
        }
        return "?";
    }

    TempDataFolder data;
    EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<SceneLoader> sceneLoader =
        std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5));
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<LoadingEffectEventHandler> hub = std::make_shared<LoadingEffectEventHandler>();
};

}  // namespace pev::test
